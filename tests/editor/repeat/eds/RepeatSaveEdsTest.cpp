/*
 * Writes repeating events through the app model to a real calendar store, reads them back and
 * compares their start times with the ghosts computed for the same draft. Each test gets a
 * calendar of its own, made in SetUp and removed in TearDown. Ghosts are computed before the
 * write, and both sides are cut to the same date range so that endless rules can be compared too.
 */
#include "core/AppCalendar.h"
#include "editing/RepeatGhosts.h"
#include "events/eds/EdsSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/EdsAdmin.h"
#include "support/EdsWait.h"

#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Sorting makes the comparison independent of the order in which the store or the ghost maker
// lists events. Duplicates are kept, so an occurrence written twice fails the test.
QList<Instant> startsOf(const QList<EventInfo>& events)
{
    QList<Instant> out;
    for (const EventInfo& e : events)
        out << e.start;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// What the editor's repeat preview shows is what the store writes: the ghosts of a rule, written for real and read
// back, fall on the same instants.
class RepeatSaveEds : public ::testing::Test {
public:
    void SetUp() override
    {
        // A skip here still runs TearDown, which therefore has to cope with an empty m_id and a
        // null m_model.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        m_source = std::make_shared<EdsSource>();
        if (m_source->accessNow() != AccessState::Granted)
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        // The random suffix keeps calendars from different tests and runs apart.
        m_id = EdsAdmin::createLocalCalendar(QStringLiteral("繰り返し ") +
                                             QUuid::createUuid().toString(QUuid::Id128).left(8));
        ASSERT_FALSE(m_id.isEmpty());
        // The model starts only once the source can see the new calendar.
        ASSERT_TRUE(waitForCalendar(*m_source, m_id));
        // A fixed clock keeps the model's idea of now independent of the day the test runs.
        const Instant now = m_calendar.date(2026, 9, 1, 9);
        m_model = std::make_unique<AppModel>(
            m_source, m_dir.filePath(QStringLiteral("sets.json")), [now] { return now; }, false, false, &m_prefs);
        m_model->start(false);
    }
    void TearDown() override
    {
        // The model goes first, so it is no longer running when its calendar is removed. m_id is
        // empty if SetUp stopped before the calendar existed.
        m_model.reset();
        if (!m_id.isEmpty())
            EdsAdmin::removeCalendar(m_id);
    }
    // Reads from the source and not from the model, so the result is what the store holds. The
    // title filter separates the cases, which share one calendar within a test.
    QList<EventInfo> stored(const QString& title) const
    {
        QList<EventInfo> out;
        for (const EventInfo& e : m_source->events(m_range.start, m_range.end, {m_id})) {
            if (e.title == title)
                out << e;
        }
        return out;
    }
    EventDraft draft(const QString& title, int month, int day) const
    {
        return EventDraft(
            title, m_calendar.date(2026, month, day, 10), m_calendar.date(2026, month, day, 11), false, m_id);
    }
    QList<Instant> ghostStarts(const EventDraft& d, bool isNew) const
    {
        return startsOf(RepeatGhosts::make(d, isNew, m_range, m_calendar));
    }
    EventInfo occurrence(const QString& title, int month, int day) const
    {
        for (const EventInfo& e : stored(title)) {
            if (m_calendar.isSameDay(e.start, m_calendar.date(2026, month, day)))
                return e;
        }
        // The failure is recorded without stopping the test, and the caller goes on with an empty
        // event.
        ADD_FAILURE() << "no occurrence on " << month << "/" << day;
        return {};
    }

    // Must stay declared before m_range, whose initializer calls it; members are initialized in
    // declaration order.
    AppCalendar m_calendar;
    TimeRange m_range{m_calendar.date(2026, 8, 1), m_calendar.date(2027, 3, 1)};
    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::shared_ptr<EdsSource> m_source;
    QString m_id;
    // Holds a pointer to m_prefs, so it must not outlive that member.
    std::unique_ptr<AppModel> m_model;
};

TEST_F(RepeatSaveEds, ANewRuleIsWrittenWhereItsGhostsWere)
{
    // Worked through from 3 September: every 3 weeks, 4 times, gives 3 and 24 September, 15
    // October and 5 November. Biweekly up to 10 November ends on 29 October, since the next date
    // would be the 12th. Every 2 months without end is cut by the range after 3 January.
    const struct {
        RepeatChoice choice;
        RepeatFreq freq;
        int interval;
        RepeatEnd end;
    } rules[] = {
        {RepeatChoice::Every, RepeatFreq::Weekly, 3, RepeatEnd::after(4)},
        {RepeatChoice::Biweekly, RepeatFreq::Weekly, 1, RepeatEnd::upTo(m_calendar.date(2026, 11, 10))},
        {RepeatChoice::Every, RepeatFreq::Monthly, 2, RepeatEnd::never()},
        {RepeatChoice::Daily, RepeatFreq::Weekly, 1, RepeatEnd::after(5)},
    };
    int n = 0;
    for (const auto& r : rules) {
        const QString title = QStringLiteral("新しい繰り返し %1").arg(++n);
        SCOPED_TRACE(title.toStdString());
        EventDraft d = draft(title, 9, 3);
        d.repeatChoice = r.choice;
        d.repeatFreq = r.freq;
        d.repeatInterval = r.interval;
        d.repeatEnd = r.end;
        // With isNew true the ghosts include the draft's own first occurrence, so they can be
        // compared with the stored events directly.
        const QList<Instant> ghosts = ghostStarts(d, true);
        // Without this check, an empty preview and an empty store would count as a match.
        ASSERT_FALSE(ghosts.isEmpty());
        ASSERT_TRUE(m_model->create(d));
        EXPECT_EQ(startsOf(stored(title)), ghosts);
    }
}

TEST_F(RepeatSaveEds, AChangedRuleFromAnOccurrenceOnIsWrittenWhereItsGhostsWere)
{
    // From the first occurrence the whole series takes the new rule; from a later one the series is cut there and
    // the rest follows the new rule. A changed rule goes from the occurrence on whichever span is asked for, and a
    // single event given a rule starts its series where it is.
    const struct {
        // Day in September of the occurrence being edited. The weekly series starts on the 1st, so
        // 1 is its first occurrence and 15 its third.
        int fromDay;
        EditSpan span;
        bool series;
    } cases[] = {
        {1, EditSpan::FutureEvents, true},
        {15, EditSpan::FutureEvents, true},
        {1, EditSpan::ThisEvent, true},
        {15, EditSpan::ThisEvent, true},
        {15, EditSpan::ThisEvent, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString title = QStringLiteral("定例 %1").arg(++n);
        SCOPED_TRACE(title.toStdString());
        EventDraft first = draft(title, 9, c.series ? 1 : c.fromDay);
        if (c.series)
            first.repeatChoice = RepeatChoice::Weekly;
        ASSERT_TRUE(m_model->create(first));

        // The edit starts from the event as the store returned it, since save() needs the stored
        // original next to the changed draft.
        const EventInfo from = occurrence(title, 9, c.fromDay);
        EventDraft changed(from);
        changed.repeatChoice = RepeatChoice::Every;
        changed.repeatFreq = RepeatFreq::Weekly;
        changed.repeatInterval = 2;
        changed.repeatEnd = RepeatEnd::after(3);
        // With isNew false the ghosts leave out the edited occurrence, so its start is added by
        // hand. The count of 3 includes it: from the 15th the dates are 15 and 29 September and 13
        // October.
        QList<Instant> expected = {from.start};
        expected += ghostStarts(changed, false);
        ASSERT_EQ(expected.size(), 3);
        // Cutting the series at the 15th leaves the old weekly dates, the 1st and the 8th, in
        // front of the new rule's three.
        if (c.series && c.fromDay == 15)
            expected = QList<Instant>{m_calendar.date(2026, 9, 1, 10), m_calendar.date(2026, 9, 8, 10)} + expected;

        ASSERT_TRUE(m_model->save(from, changed, c.span));
        EXPECT_EQ(startsOf(stored(title)), expected);
    }
}
