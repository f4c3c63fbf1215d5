#include "notices/StoredChangeWatcher.h"

#include "core/AppCalendar.h"
#include "core/L.h"
#include "notices/ChangeDiff.h"
#include "settings/AppDefaults.h"
#include "settings/PrefsStore.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kNoticesKey = QStringLiteral("notices");

QSet<QString> idsOf(const QList<CalInfo>& calendars)
{
    QSet<QString> ids;
    for (const CalInfo& c : calendars)
        ids.insert(c.id);
    return ids;
}

} // namespace

StoredChangeWatcher::StoredChangeWatcher(std::shared_ptr<EventSource> source,
                                         Clock clock,
                                         PrefsStore* prefs,
                                         QString baselinePath)
    : m_source(std::move(source)), m_clock(std::move(clock)), m_prefs(prefs), m_baselinePath(std::move(baselinePath))
{
    m_baseline = Baseline::load(m_baselinePath);
    m_writer.setMaxThreadCount(1);
    if (m_prefs)
        m_notices = ChangeNotice::listFromJson(m_prefs->value(kNoticesKey));
}

QString StoredChangeWatcher::defaultBaselinePath(const RunOptions& options, const QString& configDir)
{
    const QString prefs = options.automation() ? AppDefaults::automationPath() : AppDefaults::standardPath(configDir);
    return prefs.isEmpty() ? QString() : QFileInfo(prefs).absolutePath() + QStringLiteral("/notice-baseline.json");
}

StoredChangeWatcher::Window StoredChangeWatcher::windowOfToday() const
{
    const AppCalendar calendar;
    const Instant today = calendar.startOfDay(m_clock());
    return {calendar.add(CalUnit::Day, -kDaysBefore, today), calendar.add(CalUnit::Day, kDaysAfter, today)};
}

QList<CalInfo> StoredChangeWatcher::watchedCalendars() const
{
    QList<CalInfo> out;
    for (const CalInfo& c : m_source->calendars())
        if (c.writable)
            out << c;
    return out;
}

QList<WatchedEvent> StoredChangeWatcher::entries(Instant from, Instant to, const QSet<QString>& ids) const
{
    if (ids.isEmpty())
        return {};
    // A month at a time: half a year of a busy store's occurrences would otherwise be held all at once.
    const AppCalendar calendar;
    ChangeDiff::Collapser entries;
    for (Instant slice = from;;) {
        const Instant next = calendar.add(CalUnit::Day, kSliceDays, slice);
        const bool last = next >= to;
        entries.add(m_source->events(slice, last ? to : next, ids),
                    slice == from ? std::nullopt : std::optional(slice),
                    last ? std::nullopt : std::optional(next));
        if (last)
            return entries.take();
        slice = next;
    }
}

void StoredChangeWatcher::rebase()
{
    if (!m_enabled)
        return;
    m_ownWriteSettles.setRemainingTime(kOwnWriteSettleMs);
    retake();
}

void StoredChangeWatcher::retake()
{
    const Window window = windowOfToday();
    const QSet<QString> ids = idsOf(watchedCalendars());
    m_baseline = Baseline{window.from, window.to, m_clock(), entries(window.from, window.to, ids), ids};
    save();
}

void StoredChangeWatcher::check()
{
    if (!m_enabled)
        return;
    // No snapshot yet, or the store may still be delivering the app's own write: take the present state as it
    // is. An outside change made in those few seconds is taken in with it, as one made just before the write.
    if (!m_baseline || !m_ownWriteSettles.hasExpired()) {
        retake();
        return;
    }
    const QList<CalInfo> calendars = watchedCalendars();
    const QSet<QString> ids = idsOf(calendars);
    if (m_baseline->calendarIDs && *m_baseline->calendarIDs != ids) {
        retake();
        return;
    }
    QHash<QString, QString> names;
    for (const CalInfo& c : calendars)
        names.insert(c.id, c.ref.title);
    const QList<WatchedEvent> present = entries(m_baseline->from, m_baseline->to, ids);
    // Usually every entry is of a watched calendar, and the snapshot's list is used as it is, not copied.
    const QList<WatchedEvent>& stored = m_baseline->events;
    QList<WatchedEvent> old = stored;
    if (!std::all_of(stored.begin(), stored.end(), [&](const WatchedEvent& e) { return ids.contains(e.calendarID); }))
        old.removeIf([&](const WatchedEvent& e) { return !ids.contains(e.calendarID); });

    const Instant at = m_clock();
    QList<ChangeNotice> found = ChangeDiff::diff(
        old, present, m_baseline->savedAt, names, at, [this](const QString& id) { return m_source->event(id); });
    const Instant second = m_clock();
    dropExpected(found, second);
    if (!found.isEmpty()) {
        m_notices = (found + m_notices).mid(0, kMaxNotices);
        changed();
    }

    const Window window = windowOfToday();
    if (window.from == m_baseline->from && window.to == m_baseline->to) {
        m_baseline = Baseline{window.from, window.to, second, present, ids};
        save();
    } else {
        retake();
    }
}

void StoredChangeWatcher::dropExpected(QList<ChangeNotice>& notices, Instant now)
{
    for (auto it = m_expected.begin(); it != m_expected.end();) {
        if (it.value().secsTo(now) >= kExpectSecs)
            it = m_expected.erase(it);
        else
            ++it;
    }
    notices.removeIf([this](const ChangeNotice& n) {
        return m_expected.contains(n.title) || (n.oldTitle && m_expected.contains(*n.oldTitle));
    });
}

void StoredChangeWatcher::expect(const QString& title)
{
    m_expected.insert(title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : title, m_clock());
}

void StoredChangeWatcher::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    changed();
}

void StoredChangeWatcher::dismissAll()
{
    m_notices.clear();
    m_open = false;
    save();
    changed();
}

void StoredChangeWatcher::save()
{
    if (m_baseline) {
        const quint64 save = ++*m_saves;
        m_writer.start([baseline = *m_baseline, path = m_baselinePath, save, saves = m_saves] {
            if (*saves == save)
                baseline.save(path);
        });
    }
    if (m_prefs)
        m_prefs->setValue(kNoticesKey, ChangeNotice::listToJson(m_notices));
}
