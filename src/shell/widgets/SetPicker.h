#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;
class QMenu;

/// The sidebar's menu for switching the calendar set, drawn as a button that names the current set: its menu
/// lists "すべてのカレンダー" and every set with their keys Alt+1 … Alt+9, then the places where sets are edited.
class SetPicker : public QWidget {
    Q_OBJECT
public:
    /// Opens the settings window's sets tab on a set (none: the tab alone) or on a new set.
    using OpenSets = std::function<void(std::optional<QUuid> setID, bool newSet)>;

    /// `openSets` may be empty: the items that lead to the settings window are then left out.
    SetPicker(AppModel& model, std::function<void()> showCalendars, OpenSets openSets, QWidget* parent = nullptr);

    /// The key of the choice at `position` (0 for all calendars, n for the n-th set), up to Alt+9.
    static QString shortcutText(int position);
    /// The name on the button: the selected set's, or "すべて".
    QString label() const;
    /// The menu as a click shows it, made afresh from the model; the caller owns it.
    QMenu* buildMenu(QWidget* parent) const;

    void setOpenSets(OpenSets openSets) { m_openSets = std::move(openSets); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AppModel& m_model;
    std::function<void()> m_showCalendars;
    OpenSets m_openSets;
    bool m_hover = false;
};
