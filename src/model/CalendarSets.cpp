/*
 * Answers which calendars and task lists a set shows, edits a set's members, and works out display
 * orders. Settings and calendars are read through the context. The edit methods change the set
 * they are given, and the moving methods return a new order without storing it, so saving is left
 * to the caller. Stored orders may lack calendars or accounts that exist now; the completed orders
 * add those first, so that a move has a place for each of them.
 */
#include "model/CalendarSets.h"

#include "settings/TargetRule.h"

#include <QHash>
#include <algorithm>

namespace {

/// The list views' move: the elements at `offsets` keep their order and land before the element that was at
/// `destination`.
template <typename T> QList<T> moved(const QList<T>& list, const QSet<int>& offsets, int destination)
{
    // With [A, B, C, D], offset 0 and destination 3, A is taken out and counted as one element
    // before the destination. The insert position is 3 - 1 = 2, which gives [B, C, A, D]: A lands
    // before D, the element that was at 3.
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
    // The destination counts positions in the full list, so the elements taken out ahead of it are
    // subtracted. The clamp keeps a destination beyond either end inside the list.
    const int at = std::clamp(destination - before, 0, int(rest.size()));
    for (int i = 0; i < moving.size(); ++i)
        rest.insert(at + i, moving.at(i));
    return rest;
}

/// `order` with `item` taken out and put before `before`, or at the end when `before` is none or not listed; none
/// when `item` is not listed.
std::optional<QStringList> placedBefore(QStringList order, const QString& item, const std::optional<QString>& before)
{
    const qsizetype from = order.indexOf(item);
    if (from < 0)
        return std::nullopt;
    order.removeAt(from);
    // Looked up after the item has been removed, so the index already fits the shortened list.
    const qsizetype at = before ? order.indexOf(*before) : -1;
    if (at < 0)
        order << item;
    else
        order.insert(at, item);
    return order;
}

} // namespace

CalendarSets::CalendarSets(Context context, QObject* parent) : QObject(parent), m_context(std::move(context)) {}

void CalendarSets::setSelectedSetID(const std::optional<QUuid>& id)
{
    const auto op = operation();
    m_batch.assign(m_selectedSetID, id, Field::SelectedSet);
}

void CalendarSets::setBulkUndo(const std::optional<BulkUndo>& undo)
{
    const auto op = operation();
    m_batch.assign(m_bulkUndo, undo, Field::BulkUndo);
}

// --- what a set shows ----------------------------------------------------------------------------------------

std::optional<CalendarSet> CalendarSets::selectedSet() const
{
    if (!m_selectedSetID)
        return std::nullopt;
    // An id whose set has been deleted finds nothing here, and callers then treat it as if no set
    // were selected.
    for (const CalendarSet& s : m_context.settings().sets) {
        if (s.id == *m_selectedSetID)
            return s;
    }
    return std::nullopt;
}

std::optional<QUuid> CalendarSets::resolve(const std::optional<QUuid>& id) const
{
    return id ? id : m_selectedSetID;
}

// Returns store ids, while a set remembers calendars by account and title. Without a selected set
// all calendars are visible; a set with no calendars shows none.
QSet<QString> CalendarSets::visibleCalendarIDs() const
{
    QSet<QString> ids;
    const std::optional<CalendarSet> set = selectedSet();
    for (const CalInfo& cal : m_context.calendars()) {
        if (!set || set->calendars.contains(cal.ref))
            ids.insert(cal.id);
    }
    return ids;
}

bool CalendarSets::showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set) const
{
    const std::optional<CalendarSet> s = set ? set : selectedSet();
    if (!s)
        return true;
    // Titles are compared through their list key on both sides, the same way toggleTaskList() does
    // it, so showing and toggling agree on what the same list is.
    const QString key = TargetRule::listKey(listTitle);
    return std::any_of(
        s->taskLists.cbegin(), s->taskLists.cend(), [&](const QString& t) { return TargetRule::listKey(t) == key; });
}

// --- edits of a set ------------------------------------------------------------------------------------------

void CalendarSets::toggle(CalendarSet& set, const CalendarRef& calendar)
{
    const qsizetype at = set.calendars.indexOf(calendar);
    if (at >= 0)
        set.calendars.removeAt(at);
    else
        set.calendars << calendar;
}

// Switches a whole group at once. Switching on skips members already there, so none is entered
// twice; switching off leaves the set's other calendars in their order.
void CalendarSets::setCalendars(CalendarSet& set, const QList<CalInfo>& calendars, bool on)
{
    if (on) {
        for (const CalInfo& cal : calendars) {
            if (!set.calendars.contains(cal.ref))
                set.calendars << cal.ref;
        }
        return;
    }
    set.calendars.removeIf([&](const CalendarRef& ref) {
        return std::any_of(calendars.cbegin(), calendars.cend(), [&](const CalInfo& c) { return c.ref == ref; });
    });
}

void CalendarSets::toggleTaskList(CalendarSet& set, const QString& listTitle)
{
    const QString key = TargetRule::listKey(listTitle);
    for (qsizetype i = 0; i < set.taskLists.size(); ++i) {
        if (TargetRule::listKey(set.taskLists.at(i)) == key) {
            set.taskLists.removeAt(i);
            return;
        }
    }
    set.taskLists << listTitle;
}

// --- order ---------------------------------------------------------------------------------------------------

QList<CalInfo> CalendarSets::ordered(const QList<CalInfo>& calendars) const
{
    const QStringList& order = prefs().calendarOrder;
    if (order.isEmpty())
        return calendars;
    QHash<QString, qsizetype> rank;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (!rank.contains(order.at(i)))
            rank.insert(order.at(i), i); // a repeated key ranks by its first place
    }
    // One rank past the end for all unlisted calendars: they follow the listed ones, and the
    // stable sort keeps them in the order they came in.
    const qsizetype unlisted = order.size();
    QList<CalInfo> out = calendars;
    std::stable_sort(out.begin(), out.end(), [&](const CalInfo& a, const CalInfo& b) {
        return rank.value(a.ref.key(), unlisted) < rank.value(b.ref.key(), unlisted);
    });
    return out;
}

// Collects calendars by account, keeping their given order inside each group, then sorts the
// groups. Accounts named in the order come first, the others after them by name: with the order
// [X], the accounts Z, A, X become X, A, Z.
QList<CalendarSets::CalendarGroup> CalendarSets::grouped(const QList<CalInfo>& calendars, const QStringList& order)
{
    QList<CalendarGroup> groups;
    for (const CalInfo& cal : calendars) {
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

QList<CalendarSets::CalendarGroup> CalendarSets::groupedCalendars(const QList<CalInfo>& calendars) const
{
    return grouped(ordered(calendars), prefs().sourceOrder);
}

// Maps each calendar id to its place in the user's order, so other lists can be sorted by it
// without repeating the work.
QHash<QString, int> CalendarSets::rank() const
{
    QHash<QString, int> rank;
    const QList<CalInfo> order = ordered(m_context.calendars());
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i).id, i);
    return rank;
}

// The stored order with the missing calendars added at the end. Keys of calendars that are not
// there at the moment stay in it, so they find their old place when they return.
QStringList CalendarSets::completedCalendarOrder() const
{
    QStringList order = prefs().calendarOrder;
    for (const CalInfo& cal : ordered(m_context.calendars())) {
        if (!order.contains(cal.ref.key()))
            order << cal.ref.key();
    }
    return order;
}

QStringList CalendarSets::completedSourceOrder() const
{
    QStringList order = prefs().sourceOrder;
    for (const CalendarGroup& g : grouped(m_context.calendars(), prefs().sourceOrder)) {
        if (!order.contains(g.account))
            order << g.account;
    }
    return order;
}

// Dropping a calendar on itself is no move and gives none, as does a key that is not in the order.
std::optional<QStringList> CalendarSets::movingCalendar(const QString& key, const CalendarRef& before) const
{
    if (key == before.key())
        return std::nullopt;
    return placedBefore(completedCalendarOrder(), key, before.key());
}

// Places the calendar right after the last other calendar of the account. If the account has no
// other calendar, it goes to the very end of the order.
std::optional<QStringList> CalendarSets::movingCalendarToEndOf(const QString& key, const QString& account) const
{
    QStringList order = completedCalendarOrder();
    const qsizetype from = order.indexOf(key);
    if (from < 0)
        return std::nullopt;
    // Removed before the target is looked up; otherwise a calendar coming from further up would
    // land one place too far down.
    order.removeAt(from);
    const QList<CalInfo> shown = ordered(m_context.calendars());
    qsizetype at = -1;
    // Walks the shown order backwards, so the first hit is the account's last calendar. The moved
    // one is skipped, since it has just left the order.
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
    return order;
}

// With no account to go before, the moved one goes to the end of the order.
std::optional<QStringList> CalendarSets::movingSource(const QString& account,
                                                      const std::optional<QString>& before) const
{
    if (before && *before == account)
        return std::nullopt;
    return placedBefore(completedSourceOrder(), account, before);
}

// Offsets and destination count within the one account's group, not over all calendars. The other
// groups are written out unchanged around it, and an unknown account gives none.
std::optional<QStringList>
CalendarSets::movingCalendars(const QString& account, const QSet<int>& offsets, int destination) const
{
    const QList<CalendarGroup> groups = groupedCalendars(m_context.calendars());
    const auto target =
        std::find_if(groups.cbegin(), groups.cend(), [&](const CalendarGroup& g) { return g.account == account; });
    if (target == groups.cend())
        return std::nullopt;
    QStringList order;
    for (const CalendarGroup& g : groups) {
        QStringList keys;
        for (const CalInfo& cal : g.calendars)
            keys << cal.ref.key();
        if (g.account == account)
            keys = moved(keys, offsets, destination);
        // The result lists only calendars that exist now, group after group. Stored keys of absent
        // calendars are not part of it.
        order << keys;
    }
    return order;
}

// Offsets and destination refer to the groups as groupedCalendars() orders them, so they fit a
// list shown in that order.
QStringList CalendarSets::movingSources(const QSet<int>& offsets, int destination) const
{
    QStringList accounts;
    for (const CalendarGroup& g : groupedCalendars(m_context.calendars()))
        accounts << g.account;
    return moved(accounts, offsets, destination);
}

// Appends the stored entries that the new order lacks, in their stored order: head [B, A] and
// stored [A, C, B] give [B, A, C]. This keeps entries for things that are currently absent.
QStringList CalendarSets::withRest(QStringList head, const QStringList& stored)
{
    for (const QString& s : stored) {
        if (!head.contains(s))
            head << s;
    }
    return head;
}
