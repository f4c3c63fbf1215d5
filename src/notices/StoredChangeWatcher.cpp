/*
 * Finds changes made to the store outside the app by comparing a kept snapshot of a window of days
 * with a fresh listing. check() leads to compare(), which turns differences into notices; rebase()
 * leads to retake(), which replaces the snapshot without comparing. Both go through read(), which
 * either reads at once or uses the reader thread and comes back through landed(). One background
 * read runs at a time, and m_next remembers what to do after it.
 */
#include "notices/StoredChangeWatcher.h"

#include "core/AppCalendar.h"
#include "core/L.h"
#include "notices/ChangeDiff.h"
#include "settings/AppDefaults.h"
#include "settings/PrefsStore.h"

#include <QCoreApplication>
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
    // One thread runs the writes one after another in the order asked for, so an older snapshot
    // cannot land on top of a newer one.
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
    // Counted from the start of the day, so the window stays equal all day and compare() can tell
    // by plain equality that it has moved.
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
    // With no calendar watched the source is not asked at all.
    if (ids.isEmpty())
        return {};
    // A month at a time: half a year of a busy store's occurrences would otherwise be held all at once.
    const AppCalendar calendar;
    ChangeDiff::Collapser entries;
    for (Instant slice = from;;) {
        const Instant next = calendar.add(CalUnit::Day, kSliceDays, slice);
        // The last slice is cut at the window's end. The 210 days from 30 before to 180 after make
        // six slices of 31 days and one of 24.
        const bool last = next >= to;
        // Inner slice borders go along with the events; at the window's two ends there is no
        // neighbouring slice, so none is given.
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
    // Started before the snapshot is taken, so a check() that arrives in the next 3 seconds
    // re-takes it too.
    m_ownWriteSettles.setRemainingTime(kOwnWriteSettleMs);
    // A read in progress may or may not hold the write: what it brings is dropped for a snapshot taken after it.
    m_stale = m_reading;
    retake();
}

void StoredChangeWatcher::retake()
{
    const Window window = windowOfToday();
    const QSet<QString> ids = idsOf(watchedCalendars());
    // Noted before the read starts, so that a slow background read does not stamp the snapshot
    // later than its listing began.
    const Instant at = m_clock();
    read(window, ids, Next::Retake, [this, window, ids, at](QList<WatchedEvent> events) {
        m_baseline = Baseline{window.from, window.to, at, std::move(events), ids};
        save();
    });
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
    // Events of a calendar that was added or dropped would all look like changes, so a different
    // set begins a new snapshot. A snapshot stored without a set goes on to compare(), which
    // leaves out entries of calendars no longer watched.
    if (m_baseline->calendarIDs && *m_baseline->calendarIDs != ids) {
        retake();
        return;
    }
    QHash<QString, QString> names;
    for (const CalInfo& c : calendars)
        names.insert(c.id, c.ref.title);
    // Reads the snapshot's own window, not today's: after midnight, events of the day newly within
    // reach would otherwise look added.
    read({m_baseline->from, m_baseline->to}, ids, Next::Check, [this, ids, names](QList<WatchedEvent> present) {
        compare(present, ids, names);
    });
}

void StoredChangeWatcher::compare(const QList<WatchedEvent>& present,
                                  const QSet<QString>& ids,
                                  const QHash<QString, QString>& names)
{
    // Usually every entry is of a watched calendar, and the snapshot's list is used as it is, not copied.
    const QList<WatchedEvent>& stored = m_baseline->events;
    // QList shares its data until one side is modified, so this costs a copy only when removeIf()
    // runs.
    QList<WatchedEvent> old = stored;
    if (!std::all_of(stored.begin(), stored.end(), [&](const WatchedEvent& e) { return ids.contains(e.calendarID); }))
        old.removeIf([&](const WatchedEvent& e) { return !ids.contains(e.calendarID); });

    const Instant at = m_clock();
    QList<ChangeNotice> found = ChangeDiff::diff(
        old, present, m_baseline->savedAt, names, at, [this](const QString& id) { return m_source->event(id); });
    const Instant second = m_clock();
    dropExpected(found, second);
    if (!found.isEmpty()) {
        // Newest first, and the oldest fall off the end: 3 found and 49 kept make 52, of which the
        // last 2 go.
        m_notices = (found + m_notices).mid(0, kMaxNotices);
        changed();
    }

    const Window window = windowOfToday();
    // The listing covers the old window. If that is still today's, it serves as the next snapshot;
    // otherwise the moved window has to be read first.
    if (window.from == m_baseline->from && window.to == m_baseline->to) {
        m_baseline = Baseline{window.from, window.to, second, present, ids};
        save();
    } else {
        retake();
    }
}

void StoredChangeWatcher::readInBackground()
{
    // The existence of this object is what read() takes as the sign to work in the background.
    // Queued calls run on the thread it is created on.
    if (!m_readsHome) {
        m_readsHome = std::make_unique<QObject>();
        m_reader.setMaxThreadCount(1);
    }
}

void StoredChangeWatcher::read(Window window, const QSet<QString>& ids, Next next, Reading then)
{
    if (!m_readsHome) {
        then(entries(window.from, window.to, ids));
        return;
    }
    if (m_reading) {
        // Relies on the enumerators' order, Nothing < Check < Retake. `then` is dropped, because
        // landed() calls check() or retake() anew and they gather the current calendars again.
        m_next = std::max(m_next, next);
        return;
    }
    m_reading = true;
    // The plain pointer stays valid for the task: the pool is destroyed before m_readsHome and
    // waits for the task first.
    QObject* home = m_readsHome.get();
    m_reader.start([this, home, window, ids, then = std::move(then)] {
        QList<WatchedEvent> got = entries(window.from, window.to, ids);
        QMetaObject::invokeMethod(
            home, [this, got = std::move(got), then]() mutable { landed(std::move(got), then); }, Qt::QueuedConnection);
    });
}

void StoredChangeWatcher::landed(QList<WatchedEvent> entries, const Reading& then)
{
    // Cleared first, because `then` may itself start the next read, as compare() does when the
    // window has moved.
    m_reading = false;
    // The outdated listing is discarded, and the retake also replaces a check that was waiting.
    if (std::exchange(m_stale, false))
        m_next = Next::Retake;
    else
        then(std::move(entries));
    // What was asked for while reading runs now, against the state the read left.
    switch (std::exchange(m_next, Next::Nothing)) {
    case Next::Retake:
        retake();
        break;
    case Next::Check:
        check();
        break;
    case Next::Nothing:
        break;
    }
}

void StoredChangeWatcher::finishReads()
{
    // When the pool is done the hand-over is already queued, and sending it runs landed() here.
    // That may start another read, hence the loop.
    while (m_reading) {
        m_reader.waitForDone();
        QCoreApplication::sendPostedEvents(m_readsHome.get());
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
    // Either title is enough, so a rename is recognised by its old or its new name. A match does
    // not use up the expectation; it holds until its 600 seconds are over.
    notices.removeIf([this](const ChangeNotice& n) {
        return m_expected.contains(n.title) || (n.oldTitle && m_expected.contains(*n.oldTitle));
    });
}

void StoredChangeWatcher::expect(const QString& title)
{
    // Expecting the same title again replaces the earlier time, so its period starts over.
    m_expected.insert(title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : title, m_clock());
}

void StoredChangeWatcher::setOpen(bool open)
{
    // Without this, setting the same state again would announce a change that did not happen.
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
        // The task gets its own copy of the snapshot and shares only the counter. If saves 2 and 3
        // are asked for while 1 is being written, task 2 finds the counter at 3 and skips its
        // write.
        const quint64 save = ++*m_saves;
        m_writer.start([baseline = *m_baseline, path = m_baselinePath, save, saves = m_saves] {
            if (*saves == save)
                baseline.save(path);
        });
    }
    if (m_prefs)
        m_prefs->setValue(kNoticesKey, ChangeNotice::listToJson(m_notices));
}
