#pragma once

#include "events/CalInfo.h"
#include "model/CalendarSets.h"

#include <QList>
#include <QToolButton>
#include <functional>

class QMenu;

/// The editor's calendar chooser: a ring in the chosen calendar's colour and a borderless button whose menu
/// lists the calendars grouped by account, with those outside the current calendar set in "ほかのカレンダー".
class CalendarMenu : public QToolButton {
    Q_OBJECT
public:
    using Group = CalendarSets::CalendarGroup;
    using InSet = std::function<bool(const CalInfo&)>;

    /// The menu's top level and the submenu's groups; the submenu is empty when there is none.
    struct Sections {
        QList<Group> top;
        QList<Group> others;
    };

    explicit CalendarMenu(QWidget* parent = nullptr);

    /// Shows `calendars` (in the order given) with `selection` chosen; `inSet` none means every calendar is in
    /// the set.
    void setCalendars(const QList<CalInfo>& calendars,
                      const QString& selection,
                      const QStringList& sourceOrder,
                      const InSet& inSet = {});
    void setSelection(const QString& id);
    /// The calendar whose id is the selection, or none.
    std::optional<CalInfo> current() const;

    /// The set's calendars at the top (every calendar when none is in the set) and the others below, each
    /// grouped by account in `sourceOrder`.
    static Sections sections(const QList<CalInfo>& calendars, const QStringList& sourceOrder, const InSet& inSet);
    /// The 12-point ring in `color` that the button and the menu items show.
    static QIcon ring(const QColor& color);

Q_SIGNALS:
    /// A calendar was chosen from the menu.
    void chosen(const QString& id);

private:
    void rebuildMenu();
    void addGroups(QMenu* menu, const QList<Group>& groups);
    void refreshFace();

    QList<CalInfo> m_calendars;
    QString m_selection;
    QStringList m_sourceOrder;
    InSet m_inSet;
    QMenu* m_menu = nullptr;
};
