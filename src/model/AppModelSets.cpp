/*
 * Edits calendar sets and the order of calendars and accounts, and answers which of them are
 * visible. Questions go straight to m_sets, while edits to a set pass a small function through
 * changeSet to commitSettings, which reads the file again before applying it. Order edits first
 * get a new key list from m_sets and then write it through setPrefs, which also reloads the
 * events. The selected set is kept apart from the settings, so choosing one writes no set data. A
 * single bulk undo slot links setCalendars, toggle and undoBulk.
 */
#include "model/AppModel.h"

#include "events/DuplicateMerge.h"

#include <algorithm>

// Calendar sets and the calendar order: CalendarSets holds the rules; here every change goes through the settings
// commit and ends with a reload of the visible range; none shows a result line or touches the undo stacks.

// --- selection and visibility ----------------------------------------------------------------------------------

std::optional<CalendarSet> AppModel::selectedSet() const
{
    return m_sets.selectedSet();
}

QSet<QString> AppModel::visibleCalendarIDs() const
{
    return m_sets.visibleCalendarIDs();
}

bool AppModel::isVisible(const CalInfo& cal) const
{
    return visibleCalendarIDs().contains(cal.id);
}

std::optional<QUuid> AppModel::resolveSet(const std::optional<QUuid>& id) const
{
    return m_sets.resolve(id);
}

// Runs the change on the set with this id, inside the commit's fresh copy of the settings. If no
// set has the id, the copy stays equal and commitSettings returns true without writing. True
// therefore means that the commit was not refused, not that a set was changed.
bool AppModel::changeSet(const QUuid& id, const std::function<void(CalendarSet&)>& change)
{
    return commitSettings([&](AppSettings& s) {
        for (CalendarSet& set : s.sets) {
            if (set.id == id) {
                change(set);
                return;
            }
        }
    });
}

// --- membership ----------------------------------------------------------------------------------------------

void AppModel::toggle(const CalInfo& cal, const std::optional<QUuid>& setID)
{
    const std::optional<QUuid> id = resolveSet(setID);
    if (!id)
        return;
    // The bulk undo puts back a whole calendar list, so using it after this toggle would also
    // revert the toggle. It is discarded first.
    setBulkUndo(std::nullopt);
    changeSet(*id, [&](CalendarSet& set) { CalendarSets::toggle(set, cal.ref); });
    reloadEvents(false);
}

void AppModel::setCalendars(const QList<CalInfo>& cals,
                            bool on,
                            const std::optional<QUuid>& setID,
                            const QString& scope)
{
    const std::optional<QUuid> id = resolveSet(setID);
    if (!id)
        return;
    // The list is remembered before the change, and a second bulk change replaces the first one's
    // snapshot. With calendars A and B in the set, switching everything off stores A and B for
    // undoBulk() to restore.
    for (const CalendarSet& set : m_settings.sets) {
        if (set.id == *id) {
            setBulkUndo(BulkUndo{*id, scope, set.calendars});
            break;
        }
    }
    changeSet(*id, [&](CalendarSet& set) { CalendarSets::setCalendars(set, cals, on); });
    reloadEvents(false);
}

void AppModel::undoBulk()
{
    if (!bulkUndo())
        return;
    // Copied because the slot is emptied on the next line. Emptying it makes the undo work once; a
    // second call returns at the check above.
    const BulkUndo undo = *bulkUndo();
    setBulkUndo(std::nullopt);
    changeSet(undo.setID, [&](CalendarSet& set) { set.calendars = undo.calendars; });
    reloadEvents(false);
}

void AppModel::toggleTaskList(const QString& listTitle, const std::optional<QUuid>& setID)
{
    const std::optional<QUuid> id = resolveSet(setID);
    if (!id)
        return;
    // The bulk undo is left alone here: it restores only the set's calendars, which this change
    // does not touch.
    changeSet(*id, [&](CalendarSet& set) { CalendarSets::toggleTaskList(set, listTitle); });
    reloadEvents(false);
}

bool AppModel::showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set) const
{
    return m_sets.showsTaskList(listTitle, set);
}

// Keeps, in the given order, the titles of the task lists that are shown now, so a new set can
// start from what the user sees.
AppModel::NewSetLists AppModel::taskListsForNewSet(const QStringList& listTitles) const
{
    NewSetLists out;
    for (const QString& title : listTitles) {
        if (showsTaskList(title))
            out.taskLists << title;
    }
    return out;
}

// --- set lifecycle ---------------------------------------------------------------------------------------------

QUuid AppModel::addSet(const QString& name,
                       const std::optional<CalendarRef>& defaultCalendar,
                       const std::optional<QString>& defaultTaskList,
                       const QStringList& taskLists,
                       const std::optional<QStringList>& reminderLists)
{
    CalendarSet set;
    set.id = QUuid::createUuid();
    set.name = name;
    // The new set starts with the calendars visible at this moment, stored as references and not
    // as ids.
    const QSet<QString> visible = visibleCalendarIDs();
    for (const CalInfo& cal : calendars()) {
        if (visible.contains(cal.id))
            set.calendars << cal.ref;
    }
    set.taskLists = taskLists;
    set.reminderLists = reminderLists;
    set.defaultCalendar = defaultCalendar;
    set.defaultTaskList = defaultTaskList;
    // The set is selected only if it was really stored, since loadSets() clears a selection that
    // matches no set. The id is returned in both cases, so it alone does not prove that the set
    // exists.
    if (commitSettings([&](AppSettings& s) { s.sets << set; }))
        setSelectedSetID(set.id);
    return set.id;
}

void AppModel::renameSet(const QUuid& id, const QString& name)
{
    // Spaces of every width and tabs go at both ends, as for titles; line breaks are part of the name.
    const QString trimmed = trimmedTitle(name);
    // A name with nothing left after trimming keeps the old one.
    if (trimmed.isEmpty())
        return;
    changeSet(id, [&](CalendarSet& set) { set.name = trimmed; });
    reloadEvents(false);
}

// Replaces both defaults together: passing nothing for one clears it, so a caller changing only
// one must pass the other's current value.
void AppModel::setSetDefaults(const QUuid& id,
                              const std::optional<CalendarRef>& calendar,
                              const std::optional<QString>& taskList)
{
    changeSet(id, [&](CalendarSet& set) {
        set.defaultCalendar = calendar;
        set.defaultTaskList = taskList;
    });
    reloadEvents(false);
}

void AppModel::deleteSet(const QUuid& id)
{
    // An id that matches no set leaves the settings equal, and the commit then skips the write.
    commitSettings([&](AppSettings& s) { s.sets.removeIf([&](const CalendarSet& set) { return set.id == id; }); });
    // Even when the file refused the change: the user asked not to see this set any more.
    if (selectedSetID() == id)
        setSelectedSetID(std::nullopt);
}

// Index 0 stands for no set, and the sets count from 1. With three sets, index 3 selects the one
// at position 2, while 4 or -1 changes nothing.
void AppModel::selectSet(int index)
{
    if (index == 0) {
        setSelectedSetID(std::nullopt);
        return;
    }
    if (index < 0 || index > m_settings.sets.size())
        return;
    setSelectedSetID(m_settings.sets.at(index - 1).id);
}

// --- order ---------------------------------------------------------------------------------------------------

QList<CalInfo> AppModel::ordered(const QList<CalInfo>& cals) const
{
    return m_sets.ordered(cals);
}

QList<AppModel::CalendarGroup> AppModel::grouped(const QList<CalInfo>& cals, const QStringList& order)
{
    return CalendarSets::grouped(cals, order);
}

QList<AppModel::CalendarGroup> AppModel::groupedCalendars(const QList<CalInfo>& cals) const
{
    return m_sets.groupedCalendars(cals);
}

void AppModel::writeCalendarOrder(const std::optional<QStringList>& order)
{
    // No order means there is nothing to move. The check matters because setPrefs reloads the
    // events even when the settings come out unchanged.
    if (order)
        setPrefs([&](Prefs& p) { p.calendarOrder = *order; });
}

void AppModel::moveCalendar(const QString& key, const CalendarRef& before)
{
    writeCalendarOrder(m_sets.movingCalendar(key, before));
}

void AppModel::moveCalendarToEndOf(const QString& key, const QString& account)
{
    writeCalendarOrder(m_sets.movingCalendarToEndOf(key, account));
}

// Accounts have an order of their own, sourceOrder, so moving one leaves the calendarOrder entries
// as they are.
void AppModel::moveSource(const QString& account, const std::optional<QString>& before)
{
    if (const std::optional<QStringList> order = m_sets.movingSource(account, before))
        setPrefs([&](Prefs& p) { p.sourceOrder = *order; });
}

void AppModel::moveCalendars(const QString& account, const QSet<int>& offsets, int destination)
{
    const std::optional<QStringList> order = m_sets.movingCalendars(account, offsets, destination);
    if (!order)
        return;
    // The rest is taken from the file as the commit reads it, so order entries of other computers' calendars
    // written meanwhile survive.
    setPrefs([&](Prefs& p) { p.calendarOrder = CalendarSets::withRest(*order, p.calendarOrder); });
}

void AppModel::moveSources(const QSet<int>& offsets, int destination)
{
    const QStringList order = m_sets.movingSources(offsets, destination);
    // As in moveCalendars, the remaining entries come from the order the commit has just read, not
    // from the one the model held before.
    setPrefs([&](Prefs& p) { p.sourceOrder = CalendarSets::withRest(order, p.sourceOrder); });
}
