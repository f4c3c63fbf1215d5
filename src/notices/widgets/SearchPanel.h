#pragma once

#include <QFrame>

#include "core/AppCalendar.h"
#include "events/EventInfo.h"

#include <functional>

class AppModel;
class QMenu;
class QLabel;
class QScrollArea;
class QVBoxLayout;

/// The search results over the pane's top right, under the field: the count, "閉じる" and one row per result
/// (a click shows the event, a double click opens it in the editor, a secondary click its context menu). Up
/// while the search text holds more than blanks.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kMaxHeight = 440;

    /// Makes the context menu of an event (the host's, from a higher floor); none leaves rows without one.
    using MenuFactory = std::function<QMenu*(AppModel&, const EventInfo&, QWidget* parent)>;

    SearchPanel(AppModel& model, QWidget* field, QWidget& pane, MenuFactory menu = {});

    /// The header's count text for the model's results.
    static QString countText(qsizetype count, bool truncated);
    /// A result's date: "MM/dd（E） H:mm〜H:mm" (the year first outside the year of `now`), "… 終日" all day.
    static QString whenText(const EventInfo& event, Instant now, const AppCalendar& calendar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void place();

    AppModel& m_model;
    QWidget* m_field;
    MenuFactory m_menu;
    QLabel* m_count = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
};
