/*
 * Runs the model's create, move, delete and save commands against Evolution Data Server and reads
 * the outcome back from the source, not from the model. Every test gets its own local calendar,
 * made in SetUp() before the model starts and removed in TearDown(). The model and stored() share
 * one source, so a check sees what the command has written.
 */
#include "core/AppCalendar.h"
#include "events/eds/EdsSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/EdsAdmin.h"
#include "support/EdsWait.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

// The event commands over a calendar of a private store: what the demo tables check, written for real.
class EventCommandsEds : public ::testing::Test {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        m_source = std::make_shared<EdsSource>();
        if (m_source->accessNow() != AccessState::Granted)
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        // The random part keeps the name apart from calendars that an interrupted run left behind.
        m_title = QStringLiteral("コマンド ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        m_id = EdsAdmin::createLocalCalendar(m_title);
        ASSERT_FALSE(m_id.isEmpty());
        // The source has to know the new calendar before the model starts and lists calendars.
        ASSERT_TRUE(waitForCalendar(*m_source, m_id));
        const Instant now = m_calendar.date(2026, 9, 29, 13, 40);
        m_model = std::make_unique<AppModel>(
            m_source, m_dir.filePath(QStringLiteral("sets.json")), [now] { return now; }, false, false, &m_prefs);
        m_model->start(false);
    }
    void TearDown() override
    {
        // TearDown() also runs after a skipped SetUp(), when there may be no model and no calendar
        // yet. The model goes first, while its calendar still exists.
        m_model.reset();
        if (!m_id.isEmpty())
            EdsAdmin::removeCalendar(m_id);
    }
    QList<EventInfo> stored(const QString& title) const
    {
        QList<EventInfo> out;
        for (const EventInfo& e : m_source->events(m_calendar.date(2026, 9, 1), m_calendar.date(2026, 12, 1), {m_id})) {
            if (e.title == title)
                out << e;
        }
        // Sorted by start so that series[1] means the second occurrence whatever order the store
        // returns.
        std::sort(out.begin(), out.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        return out;
    }
    Instant at(int day, int hour) const { return m_calendar.date(2026, 9, day, hour); }

    AppCalendar m_calendar;
    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::shared_ptr<EdsSource> m_source;
    QString m_title;
    QString m_id;
    std::unique_ptr<AppModel> m_model;
};

TEST_F(EventCommandsEds, CreateMoveAndDeleteUndoToTheSameStore)
{
    ASSERT_TRUE(m_model->create(EventDraft(QStringLiteral("会議"), at(30, 15), at(30, 16), false, m_id)));
    EXPECT_EQ(m_model->flash()->text,
              QStringLiteral("「%1」に追加しました: 09/30（水） 15:00〜16:00 会議").arg(m_title));
    ASSERT_EQ(stored(QStringLiteral("会議")).size(), 1);

    const EventInfo event = stored(QStringLiteral("会議")).front();
    // The drag moves the day and keeps the time: from 30 September 15:00 to a target of 28
    // September 8:00, the event lands on the 28th at 15:00.
    m_model->dragMove(event, event.start, at(28, 8));
    m_model->finishDragMove();
    ASSERT_EQ(stored(QStringLiteral("会議")).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("会議")).front().start, at(28, 15));
    m_model->undoLast();
    EXPECT_EQ(stored(QStringLiteral("会議")).front().start, at(30, 15));

    ASSERT_TRUE(m_model->deleteEvent(stored(QStringLiteral("会議")).front(), EditSpan::ThisEvent));
    EXPECT_TRUE(stored(QStringLiteral("会議")).isEmpty());
    m_model->undoLast();
    ASSERT_EQ(stored(QStringLiteral("会議")).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("会議")).front().start, at(30, 15));

    // The move and the deletion are already undone, so the creation is next. It must remove the
    // event that the previous undo put back.
    m_model->undoLast(); // the creation
    EXPECT_TRUE(stored(QStringLiteral("会議")).isEmpty());
}

TEST_F(EventCommandsEds, SavesCoverOneOccurrenceOrTheRestOfTheSeries)
{
    EventDraft weekly(QStringLiteral("定例"), at(1, 10), at(1, 11), false, m_id);
    weekly.repeatChoice = RepeatChoice::Weekly;
    // Four weekly occurrences: 1, 8, 15 and 22 September.
    weekly.repeatEnd = RepeatEnd::after(4);
    ASSERT_TRUE(m_model->create(weekly));
    QList<EventInfo> series = stored(QStringLiteral("定例"));
    ASSERT_EQ(series.size(), 4);

    // Renames 8 September alone, which leaves 1, 15 and 22 September under the old title.
    EventDraft one(series[1]);
    one.title = QStringLiteral("定例（特別）");
    ASSERT_TRUE(m_model->save(series[1], one, EditSpan::ThisEvent));
    EXPECT_EQ(stored(QStringLiteral("定例")).size(), 3);
    EXPECT_EQ(stored(QStringLiteral("定例（特別）")).size(), 1);

    // Read again because the first save changed the series. Now series[1] is 15 September, so the
    // second save renames the 15th and the 22nd and leaves only the 1st.
    series = stored(QStringLiteral("定例"));
    EventDraft rest(series[1]);
    rest.title = QStringLiteral("新定例");
    ASSERT_TRUE(m_model->save(series[1], rest, EditSpan::FutureEvents));
    EXPECT_EQ(stored(QStringLiteral("定例")).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("新定例")).size(), 2);
}
