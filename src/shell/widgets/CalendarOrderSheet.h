#pragma once

#include "shell/widgets/ShellParts.h"

#include <QDialog>
#include <QSet>

class AppModel;
class QListWidget;
class QVBoxLayout;

/// The sheet in which the one shared order of accounts, and of the calendars within each account, is set by
/// dragging rows. Every drop is stored at once; "完了" only closes it.
class CalendarOrderSheet : public QDialog {
    Q_OBJECT
public:
    CalendarOrderSheet(AppModel& model, QWidget* parent = nullptr);

    /// Shows the sheet over `window`; it goes away when closed.
    static CalendarOrderSheet* open(AppModel& model, QWidget* window);

    /// The account list and the calendar list of each account, as shown.
    QListWidget* accountList() const { return m_accounts; }
    QList<QListWidget*> calendarLists() const { return m_calendarLists; }

    /// What a drop does: the rows at `offsets` go before the row at `destination` (or to the end).
    void moveAccounts(const QSet<int>& offsets, int destination);
    void moveCalendars(const QString& account, const QSet<int>& offsets, int destination);

    void rebuild();

private:
    AppModel& m_model;
    QListWidget* m_accounts = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QList<QListWidget*> m_calendarLists;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
