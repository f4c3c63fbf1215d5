#include "model/AppModel.h"

#include "settings/TargetRule.h"

#include <algorithm>

// Calendar sets and the calendar order. Every change goes through the settings commit and ends with a reload of the
// visible range; none shows a result line or touches the undo stacks.

namespace {

bool isTrimmable(QChar c)
{
    // Spaces of every width and tabs; line breaks are part of the name.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isTrimmable(name.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(name.at(end - 1)))
        --end;
    return name.mid(begin, end - begin);
}

/// The list views' move: the elements at `offsets` keep their order and land before the element that was at
/// `destination`.
template <typename T> QList<T> moved(const QList<T>& list, const QSet<int>& offsets, int destination)
{
    QList<T> moving;
    QList<T> rest;
    int before = 0;
    for (int i = 0; i < list.size(); ++i) {
        if (offsets.contains(i)) {
            moving << list.at(i);
            if (i < destination)
                ++before;
        } else {
            rest << list.at(i);
        }
    }
    const int at = std::clamp(destination - before, 0, int(rest.size()));
    for (int i = 0; i < moving.size(); ++i)
        rest.insert(at + i, moving.at(i));
    return rest;
}

/// `head` followed by the entries of `stored` that it does not hold, in their stored order.
QStringList withRest(QStringList head, const QStringList& stored)
{
    for (const QString& s : stored) {
        if (!head.contains(s))
            head << s;
    }
    return head;
}

} // namespace

// --- selection and visibility ----------------------------------------------------------------------------------

std::optional<CalendarSet> AppModel::selectedSet() const
{
    if (!m_selectedSetID)
        return std::nullopt;
    for (const CalendarSet& s : m_settings.sets) {
        if (s.id == *m_selectedSetID)
            return s;
    }
    return std::nullopt;
}

QSet<QString> AppModel::visibleCalendarIDs() const
{
    QSet<QString> ids;
    const std::optional<CalendarSet> set = selectedSet();
    for (const CalInfo& cal : m_calendars) {
        if (!set || set->calendars.contains(cal.ref))
            ids.insert(cal.id);
    }
    return ids;
}

bool AppModel::isVisible(const CalInfo& cal) const
{
    return visibleCalendarIDs().contains(cal.id);
}

std::optional<QUuid> AppModel::resolveSet(const std::optional<QUuid>& id) const
{
    return id ? id : m_selectedSetID;
}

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
    setBulkUndo(std::nullopt);
    changeSet(*id, [&](CalendarSet& set) {
        const qsizetype at = set.calendars.indexOf(cal.ref);
        if (at >= 0)
            set.calendars.removeAt(at);
        else
            set.calendars << cal.ref;
    });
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
    for (const CalendarSet& set : m_settings.sets) {
        if (set.id == *id) {
            setBulkUndo(BulkUndo{*id, scope, set.calendars});
            break;
        }
    }
    changeSet(*id, [&](CalendarSet& set) {
        if (on) {
            for (const CalInfo& cal : cals) {
                if (!set.calendars.contains(cal.ref))
                    set.calendars << cal.ref;
            }
        } else {
            set.calendars.removeIf([&](const CalendarRef& ref) {
                return std::any_of(cals.cbegin(), cals.cend(), [&](const CalInfo& c) { return c.ref == ref; });
            });
        }
    });
    reloadEvents(false);
}

void AppModel::undoBulk()
{
    if (!m_bulkUndo)
        return;
    const BulkUndo undo = *m_bulkUndo;
    setBulkUndo(std::nullopt);
    changeSet(undo.setID, [&](CalendarSet& set) { set.calendars = undo.calendars; });
    reloadEvents(false);
}

void AppModel::toggleTaskList(const QString& listTitle, const std::optional<QUuid>& setID)
{
    const std::optional<QUuid> id = resolveSet(setID);
    if (!id)
        return;
    const QString key = TargetRule::listKey(listTitle);
    changeSet(*id, [&](CalendarSet& set) {
        for (qsizetype i = 0; i < set.taskLists.size(); ++i) {
            if (TargetRule::listKey(set.taskLists.at(i)) == key) {
                set.taskLists.removeAt(i);
                return;
            }
        }
        set.taskLists << listTitle;
    });
    reloadEvents(false);
}

bool AppModel::showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set) const
{
    const std::optional<CalendarSet> s = set ? set : selectedSet();
    if (!s)
        return true;
    const QString key = TargetRule::listKey(listTitle);
    return std::any_of(
        s->taskLists.cbegin(), s->taskLists.cend(), [&](const QString& t) { return TargetRule::listKey(t) == key; });
}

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
    const QSet<QString> visible = visibleCalendarIDs();
    for (const CalInfo& cal : m_calendars) {
        if (visible.contains(cal.id))
            set.calendars << cal.ref;
    }
    set.taskLists = taskLists;
    set.reminderLists = reminderLists;
    set.defaultCalendar = defaultCalendar;
    set.defaultTaskList = defaultTaskList;
    if (commitSettings([&](AppSettings& s) { s.sets << set; }))
        setSelectedSetID(set.id);
    return set.id;
}

void AppModel::renameSet(const QUuid& id, const QString& name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        return;
    changeSet(id, [&](CalendarSet& set) { set.name = trimmed; });
    reloadEvents(false);
}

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
    commitSettings([&](AppSettings& s) { s.sets.removeIf([&](const CalendarSet& set) { return set.id == id; }); });
    // Even when the file refused the change: the user asked not to see this set any more.
    if (m_selectedSetID == id)
        setSelectedSetID(std::nullopt);
}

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
    const QStringList& order = m_settings.prefs.calendarOrder;
    if (order.isEmpty())
        return cals;
    QHash<QString, qsizetype> rank;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (!rank.contains(order.at(i)))
            rank.insert(order.at(i), i); // a repeated key ranks by its first place
    }
    const qsizetype unlisted = order.size();
    QList<CalInfo> out = cals;
    std::stable_sort(out.begin(), out.end(), [&](const CalInfo& a, const CalInfo& b) {
        return rank.value(a.ref.key(), unlisted) < rank.value(b.ref.key(), unlisted);
    });
    return out;
}

QList<AppModel::CalendarGroup> AppModel::grouped(const QList<CalInfo>& cals, const QStringList& order)
{
    QList<CalendarGroup> groups;
    for (const CalInfo& cal : cals) {
        auto it = std::find_if(
            groups.begin(), groups.end(), [&](const CalendarGroup& g) { return g.account == cal.ref.source; });
        if (it == groups.end())
            groups << CalendarGroup{cal.ref.source, {cal}};
        else
            it->calendars << cal;
    }
    const qsizetype unlisted = order.size();
    auto rankOf = [&](const QString& account) {
        const qsizetype i = order.indexOf(account);
        return i < 0 ? unlisted : i;
    };
    // Canonically equivalent titles compare equal; code points, not UTF-16 units, give the order.
    auto sortKey = [](const QString& s) { return s.normalized(QString::NormalizationForm_C).toUcs4(); };
    std::stable_sort(groups.begin(), groups.end(), [&](const CalendarGroup& a, const CalendarGroup& b) {
        const qsizetype ra = rankOf(a.account);
        const qsizetype rb = rankOf(b.account);
        if (ra != rb)
            return ra < rb;
        return sortKey(a.account) < sortKey(b.account);
    });
    return groups;
}

QList<AppModel::CalendarGroup> AppModel::groupedCalendars(const QList<CalInfo>& cals) const
{
    return grouped(ordered(cals), m_settings.prefs.sourceOrder);
}

QStringList AppModel::completedCalendarOrder() const
{
    QStringList order = m_settings.prefs.calendarOrder;
    for (const CalInfo& cal : ordered(m_calendars)) {
        if (!order.contains(cal.ref.key()))
            order << cal.ref.key();
    }
    return order;
}

QStringList AppModel::completedSourceOrder() const
{
    QStringList order = m_settings.prefs.sourceOrder;
    for (const CalendarGroup& g : grouped(m_calendars, m_settings.prefs.sourceOrder)) {
        if (!order.contains(g.account))
            order << g.account;
    }
    return order;
}

void AppModel::writeCalendarOrder(const QStringList& order)
{
    setPrefs([&](Prefs& p) { p.calendarOrder = order; });
}

void AppModel::writeSourceOrder(const QStringList& order)
{
    setPrefs([&](Prefs& p) { p.sourceOrder = order; });
}

void AppModel::moveCalendar(const QString& key, const CalendarRef& before)
{
    if (key == before.key())
        return;
    QStringList order = completedCalendarOrder();
    const qsizetype from = order.indexOf(key);
    if (from < 0)
        return;
    order.removeAt(from);
    const qsizetype at = order.indexOf(before.key());
    if (at < 0)
        order << key;
    else
        order.insert(at, key);
    writeCalendarOrder(order);
}

void AppModel::moveCalendarToEndOf(const QString& key, const QString& account)
{
    QStringList order = completedCalendarOrder();
    const qsizetype from = order.indexOf(key);
    if (from < 0)
        return;
    order.removeAt(from);
    const QList<CalInfo> shown = ordered(m_calendars);
    qsizetype at = -1;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (it->ref.source == account && it->ref.key() != key) {
            const qsizetype i = order.indexOf(it->ref.key());
            if (i >= 0)
                at = i + 1;
            break;
        }
    }
    if (at < 0)
        order << key;
    else
        order.insert(at, key);
    writeCalendarOrder(order);
}

void AppModel::moveSource(const QString& account, const std::optional<QString>& before)
{
    if (before && *before == account)
        return;
    QStringList order = completedSourceOrder();
    const qsizetype from = order.indexOf(account);
    if (from < 0)
        return;
    order.removeAt(from);
    const qsizetype at = before ? order.indexOf(*before) : -1;
    if (at < 0)
        order << account;
    else
        order.insert(at, account);
    writeSourceOrder(order);
}

void AppModel::moveCalendars(const QString& account, const QSet<int>& offsets, int destination)
{
    const QList<CalendarGroup> groups = groupedCalendars(m_calendars);
    const auto target =
        std::find_if(groups.cbegin(), groups.cend(), [&](const CalendarGroup& g) { return g.account == account; });
    if (target == groups.cend())
        return;
    QStringList order;
    for (const CalendarGroup& g : groups) {
        QStringList keys;
        for (const CalInfo& cal : g.calendars)
            keys << cal.ref.key();
        if (g.account == account)
            keys = moved(keys, offsets, destination);
        order << keys;
    }
    // The rest is taken from the file as the commit reads it, so order entries of other computers' calendars
    // written meanwhile survive.
    setPrefs([&](Prefs& p) { p.calendarOrder = withRest(order, p.calendarOrder); });
}

void AppModel::moveSources(const QSet<int>& offsets, int destination)
{
    QStringList accounts;
    for (const CalendarGroup& g : groupedCalendars(m_calendars))
        accounts << g.account;
    const QStringList order = moved(accounts, offsets, destination);
    setPrefs([&](Prefs& p) { p.sourceOrder = withRest(order, p.sourceOrder); });
}
