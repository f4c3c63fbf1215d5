#include "core/AppCalendar.h"
#include "events/eds/EdsSource.h"
#include "model/AppModel.h"
#include "notices/StoredChangeWatcher.h"
#include "settings/JsonPrefsStore.h"
#include "support/EdsAdmin.h"
#include "support/WaitUntil.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

QString vevent(const QString& uid, const QString& title, const QString& start, const QString& end)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:%1\r\nDTSTART:%2\r\nDTEND:%3\r\n"
                          "SUMMARY:%4\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(uid, start, end, title);
}

} // namespace

// The watcher over a private store while another client changes it: outside writes become notices, the app's
// own never do.
class ChangeWatcherEds : public ::testing::Test {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        m_source = std::make_shared<EdsSource>();
        if (m_source->accessNow() != AccessState::Granted)
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8);
        m_work = EdsAdmin::createLocalCalendar(QStringLiteral("通知 ") + tag);
        m_home = EdsAdmin::createLocalCalendar(QStringLiteral("家 ") + tag);
        ASSERT_FALSE(m_work.isEmpty());
        ASSERT_FALSE(m_home.isEmpty());
        ASSERT_TRUE(waitUntil([this] { return writable(m_work) && writable(m_home); }));
        const Instant now = m_calendar.date(2026, 9, 29, 13, 40);
        const QString baselinePath = m_dir.filePath(QStringLiteral("notice-baseline.json"));
        m_model = std::make_unique<AppModel>(
            m_source,
            m_dir.filePath(QStringLiteral("sets.json")),
            [now] { return now; },
            false,
            false,
            &m_prefs,
            [this, baselinePath](std::shared_ptr<EventSource> source, Clock clock) {
                return std::make_unique<StoredChangeWatcher>(
                    std::move(source), std::move(clock), &m_prefs, baselinePath);
            });
        m_model->start(false);
        ASSERT_TRUE(m_model->watcher());
    }
    void TearDown() override
    {
        m_model.reset();
        for (const QString& id : {m_work, m_home})
            if (!id.isEmpty())
                EdsAdmin::removeCalendar(id);
    }
    bool writable(const QString& id)
    {
        for (const CalInfo& c : m_source->calendars())
            if (c.id == id)
                return c.writable;
        return false;
    }
    bool stored(const QString& title)
    {
        for (const EventInfo& e :
             m_source->events(m_calendar.date(2026, 9, 1), m_calendar.date(2026, 11, 1), {m_work, m_home}))
            if (e.title == title)
                return true;
        return false;
    }
    // The one calendar that holds the title, or "" (none, or more than one).
    QString calendarOf(const QString& title)
    {
        QStringList ids;
        for (const EventInfo& e :
             m_source->events(m_calendar.date(2026, 9, 1), m_calendar.date(2026, 11, 1), {m_work, m_home}))
            if (e.title == title)
                ids << e.calendarID;
        return ids.size() == 1 ? ids[0] : QString();
    }
    // Reloads as the store's change notification would, until the watcher lists `count` notices.
    bool noticesReach(qsizetype count)
    {
        return waitUntil([&] {
            m_model->reloadAll();
            return m_model->watcher()->notices().size() >= count;
        });
    }
    // The same for a short while, for changes that must make no notice.
    bool reloadsReach(qsizetype count)
    {
        return waitUntil(
            [&] {
                m_model->reloadAll();
                return m_model->watcher()->notices().size() >= count;
            },
            3000);
    }
    QString describe() const
    {
        QStringList out;
        for (const ChangeNotice& n : notices())
            out << ChangeNotice::kindText(n.kind) + QLatin1Char(' ') + n.title + QLatin1Char(' ') + n.when();
        return out.join(QStringLiteral(" / "));
    }
    const QList<ChangeNotice>& notices() const { return m_model->watcher()->notices(); }

    AppCalendar m_calendar;
    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::shared_ptr<EdsSource> m_source;
    QString m_work;
    QString m_home;
    std::unique_ptr<AppModel> m_model;
};

TEST_F(ChangeWatcherEds, OutsideWritesBecomeNoticesAndTheAppsOwnNeverDo)
{
    // Another client adds an event: one added notice.
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@example.com");
    ASSERT_EQ(
        EdsAdmin::writeRaw(m_work, vevent(uid, QStringLiteral("外の予定"), "20261005T010000Z", "20261005T020000Z")),
        QString());
    ASSERT_TRUE(noticesReach(1));
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices()[0].kind, ChangeNotice::Kind::Added);
    EXPECT_EQ(notices()[0].title, QStringLiteral("外の予定"));

    // The app creates and deletes an event of its own: the store changes, the notices do not.
    const EventDraft draft(QStringLiteral("自分の予定"),
                           m_calendar.date(2026, 10, 6, 10),
                           m_calendar.date(2026, 10, 6, 11),
                           false,
                           m_work);
    ASSERT_TRUE(m_model->create(draft));
    ASSERT_TRUE(waitUntil([this] { return stored(QStringLiteral("自分の予定")); }));
    for (const EventInfo& e : m_source->events(m_calendar.date(2026, 10, 6), m_calendar.date(2026, 10, 7), {m_work}))
        if (e.title == QStringLiteral("自分の予定")) {
            ASSERT_TRUE(m_model->deleteEvent(e, EditSpan::ThisEvent));
        }
    EXPECT_FALSE(reloadsReach(2)) << describe().toStdString();

    // Another client moves the first event to a second watched calendar under the same UID: not a new event.
    ASSERT_EQ(EdsAdmin::removeRaw(m_work, uid), QString());
    ASSERT_EQ(
        EdsAdmin::writeRaw(m_home, vevent(uid, QStringLiteral("外の予定"), "20261005T010000Z", "20261005T020000Z")),
        QString());
    // The store's own notification comes 0.3 s after the last change of a burst, so a check sees both halves.
    ASSERT_TRUE(waitUntil([&] { return calendarOf(QStringLiteral("外の予定")) == m_home; }));
    EXPECT_FALSE(reloadsReach(2)) << describe().toStdString();

    // Another client deletes it: one removed notice, in front.
    ASSERT_EQ(EdsAdmin::removeRaw(m_home, uid), QString());
    ASSERT_TRUE(noticesReach(2));
    EXPECT_EQ(notices()[0].kind, ChangeNotice::Kind::Removed);
    EXPECT_EQ(notices()[0].title, QStringLiteral("外の予定"));
}
