/*
 * Checks what AppModel loads and derives from it: the event list, the year counts, the mini
 * month's dots, the agenda, search results, hidden events and templates. Most tests fill a
 * MemorySource, start a model on it with a fixed clock and compare titles and calendar ids. The
 * source's listings counter shows how often the model read it. The year view loads on a worker
 * thread, so its tests run the event loop until the result arrives. Several tests switch the time
 * zone to days that are longer, shorter or lack a midnight.
 */
#include "ModelFixture.h"
#include "core/L.h"
#include "model/DayTouch.h"
#include "support/MemorySource.h"
#include "support/ZoneGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>

namespace {

// Results from a worker reach the model through the event loop, so this processes events instead
// of sleeping. The condition is tested once more at the end, so a result that arrives in the last
// pass still counts.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

EventInfo
ev(const QString& id, const QString& title, Instant start, Instant end, const QString& cal, bool allDay = false)
{
    EventInfo e;
    e.eventID = id;
    e.title = title;
    e.start = start;
    e.end = end;
    e.calendarID = cal;
    e.isAllDay = allDay;
    return e;
}

// Joins title and calendar id, since many tests use the same title in two calendars. The order is
// kept, so comparing the lists checks the sorting too.
QStringList titles(const QList<EventInfo>& events)
{
    QStringList out;
    for (const EventInfo& e : events)
        out << e.title + QLatin1Char('/') + e.calendarID;
    return out;
}

/// A model over an in-memory source in Tokyo, its clock at 29 September 2026 13:40.
class LoadingTest : public ModelFixture {
public:
    LoadingTest() : m_zone("Asia/Tokyo") {}

    Instant at(int y, int m, int d, int h = 0, int min = 0) const { return m_cal.date(y, m, d, h, min); }

    // The source is filled before start(), so the first load already finds the data. The clock is
    // a copy of now and never moves; a test that needs a moving clock builds its own model.
    std::unique_ptr<AppModel> model(QList<CalInfo> cals, QList<EventInfo> events)
    {
        m_memory->cals = std::move(cals);
        m_memory->setStored(events);
        const Instant now = at(2026, 9, 29, 13, 40);
        auto m = std::make_unique<AppModel>(
            m_memory, setsPath(), [now] { return now; }, false, false, &m_prefs);
        m->start(false);
        return m;
    }

    // The account and title also make up the key used in Prefs::calendarOrder, joined by \x1f.
    static CalInfo calendar(const QString& id, const QString& account, const QString& title, bool writable = true)
    {
        return CalInfo{id, {account, title}, Color::rgb(0.2, 0.4, 0.6), writable};
    }

    // Members are initialised in the order they are declared, so Tokyo is set before m_cal is
    // built. Keep this one first.
    ZoneGuard m_zone;
    AppCalendar m_cal{1};
    std::shared_ptr<MemorySource> m_memory = std::make_shared<MemorySource>();
};

} // namespace

TEST_F(LoadingTest, AllDayDuplicatesShowInTheFirstCalendarOfTheOrder)
{
    const Instant d = at(2026, 9, 30);
    const Instant n = at(2026, 10, 1);
    auto m = model({calendar("fam", "A", "家族"), calendar("hol", "B", "祝日", false)},
                   {ev("h1", "祝日X", d, n, "hol", true),
                    ev("f1", "祝日X", d, n, "fam", true),
                    ev("h2", "祝日X", d, n, "hol", true),
                    ev("t1", "会議", d.addSecs(3600), d.addSecs(7200), "hol"),
                    ev("t2", "会議", d.addSecs(3600), d.addSecs(7200), "fam")});
    // The three all-day copies become one, in fam, which comes first in the source. The timed 会議
    // stays twice, because only all-day events are merged.
    EXPECT_EQ(titles(m->events()), (QStringList{"祝日X/fam", "会議/hol", "会議/fam"}));

    // The holiday calendar first: the read-only calendar's two copies collapse to one.
    m->setPrefs([](Prefs& p) { p.calendarOrder = {QStringLiteral("B\x1f祝日"), QStringLiteral("A\x1f家族")}; });
    EXPECT_EQ(titles(m->events()), (QStringList{"祝日X/hol", "会議/hol", "会議/fam"}));

    // With merging off all five stored events are listed.
    m->setPrefs([](Prefs& p) { p.mergeDuplicates = false; });
    EXPECT_EQ(m->events().size(), 5);
}

TEST_F(LoadingTest, WithoutAccessOnlyTheRangeListsEmpty)
{
    auto m = model({calendar("c", "A", "仕事")}, {ev("1", "会議", at(2026, 9, 29, 10), at(2026, 9, 29, 11), "c")});
    m->setSearchText(QStringLiteral("会議"));
    m->runSearch();
    ASSERT_EQ(m->searchResults().size(), 1);
    ASSERT_FALSE(m->agendaDays().isEmpty());
    m->setAccess(AccessState::Denied);
    // The search ran while access was still granted. The reload empties the range, the dots and
    // the agenda, but leaves the earlier results alone.
    m->reloadEvents(false);
    EXPECT_TRUE(m->events().isEmpty());
    EXPECT_TRUE(m->miniDots().isEmpty());
    EXPECT_TRUE(m->agendaDays().isEmpty());
    EXPECT_EQ(m->searchResults().size(), 1);
}

TEST_F(LoadingTest, StaleYearLoadIsDropped)
{
    // The first background listing of the year is held back, with the data it read, until a newer load has
    // been applied.
    QSemaphore entered;
    QSemaphore release;
    // Atomic because the worker changes it. exchange(false) lets just one listing be held each
    // time it is set.
    std::atomic<bool> holdNext = true;
    auto m = model({calendar("c", "A", "仕事")}, {ev("1", "古い", at(2026, 3, 1, 10), at(2026, 3, 1, 11), "c")});
    // Runs after the source has listed, so a held worker already has the old data in hand. The
    // thread check lets the main thread through: it is the one that releases the worker, and
    // holding it would hang the test.
    m_memory->afterList = [&](int) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread() && holdNext.exchange(false)) {
            entered.release();
            release.acquire();
        }
    };
    // Declared after the semaphores and the model, so it runs before they are destroyed. If an
    // assertion ends the test early, a held worker is let go and finishes while they still exist.
    auto unblock = qScopeGuard([&] {
        release.release(10);
        QThreadPool::globalInstance()->waitForDone(5000);
    });
    ASSERT_TRUE(m->setViewMode(ViewMode::Year));
    // Waits until the old data has been read. Replacing it sooner could give the first load the
    // new event, and nothing would be out of date.
    ASSERT_TRUE(entered.tryAcquire(1, 5000));
    m_memory->setStored({ev("2", "新しい", at(2026, 3, 2, 10), at(2026, 3, 2, 11), "c")});
    m->reloadEvents(false);
    ASSERT_TRUE(waitFor([&] { return !m->events().isEmpty(); }));
    EXPECT_EQ(titles(m->events()), QStringList{"新しい/c"});
    EXPECT_EQ(m->yearCounts().value(at(2026, 3, 2)), 1);
    // The order matters: let the old load go, wait for its thread, then process events so that its
    // result is really delivered. Without the last step the check would pass before the model had
    // seen it.
    release.release();
    QThreadPool::globalInstance()->waitForDone(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(titles(m->events()), QStringList{"新しい/c"}) << "the older load arrived last and was dropped";

    // A mode change before the load arrives drops it too.
    holdNext = true;
    m->reloadEvents(false);
    ASSERT_TRUE(entered.tryAcquire(1, 5000));
    m->setViewMode(ViewMode::Month);
    // The month is loaded on the main thread, so its events can be read straight away, while the
    // year load is still held.
    const QList<EventInfo> monthEvents = m->events();
    release.release();
    QThreadPool::globalInstance()->waitForDone(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->events(), monthEvents);
    EXPECT_TRUE(m->yearCounts().isEmpty());
}

TEST_F(LoadingTest, YearCountsAcrossDaylightSavingInBerlin)
{
    // Takes the place of Tokyo for this test, and must come before cal is built.
    ZoneGuard berlin("Europe/Berlin");
    const AppCalendar cal(1);
    auto m = model({calendar("c", "A", "仕事")},
                   {ev("1", "移動", cal.date(2026, 10, 25), cal.date(2026, 10, 26), "c", true),
                    ev("2", "前年から", cal.date(2025, 12, 30), cal.date(2026, 1, 2), "c", true)});
    m->setViewMode(ViewMode::Year);
    ASSERT_TRUE(waitFor([&] { return !m->yearCounts().isEmpty(); }));
    // The day has 25 hours in Berlin, so midnight plus 24 hours is still 23:00 on the 25th. The
    // event ends at the midnight that starts the 26th, and that day must not be counted.
    EXPECT_EQ(m->yearCounts().value(cal.date(2026, 10, 25)), 1);
    EXPECT_FALSE(m->yearCounts().contains(cal.date(2026, 10, 26)));
    EXPECT_EQ(m->yearCounts().value(cal.date(2026, 1, 1)), 1) << "counted from 1 January";
    // The second event covers 30 and 31 December and 1 January, of which only the last is in 2026.
    // With 25 October that makes two days.
    EXPECT_EQ(m->yearCounts().size(), 2);
    m->setViewMode(ViewMode::Week);
    EXPECT_TRUE(m->yearCounts().isEmpty());
}

// The start is the selected day if there is one, else today if it is on screen, else the first day
// shown. An item clicked in the agenda overrides this and keeps the start where it was.
TEST_F(LoadingTest, AgendaStartPrecedenceAndKeptFirstDay)
{
    auto m = model({calendar("c", "A", "仕事")}, {ev("1", "来週", at(2026, 10, 6, 10), at(2026, 10, 6, 11), "c")});
    // Today is shown in the week: the agenda starts today and leaves empty days out.
    EXPECT_EQ(m->agendaStart(), at(2026, 9, 29));
    ASSERT_EQ(m->agendaDays().size(), 1);
    EXPECT_EQ(m->agendaDays().first().day, at(2026, 10, 6));
    // A selected empty day heads the agenda.
    m->selectDay(at(2026, 10, 1));
    EXPECT_EQ(m->agendaStart(), at(2026, 10, 1));
    ASSERT_EQ(m->agendaDays().size(), 2);
    EXPECT_EQ(m->agendaDays().first().day, at(2026, 10, 1));
    EXPECT_TRUE(m->agendaDays().first().timed.isEmpty());
    m->deselectDay();
    EXPECT_EQ(m->agendaStart(), at(2026, 9, 29));
    // Next week, today is not shown: the first shown day.
    m->move(1);
    EXPECT_EQ(m->agendaStart(), at(2026, 10, 5)) << "the week starts on Monday by default";
    // Clicking an agenda item pins the agenda while the anchor moves.
    m->goToday();
    // Taken after goToday(), when the agenda starts on the 29th again and its first day with
    // events is 6 October.
    const EventInfo next = m->agendaDays().first().timed.first();
    m->showFromAgenda(next, at(2026, 10, 6));
    EXPECT_EQ(m->agendaStart(), at(2026, 9, 29));
    EXPECT_EQ(m->anchor(), at(2026, 10, 6));
    EXPECT_EQ(m->selectedEventID(), next.id());
}

TEST_F(LoadingTest, SearchReadsNothingForBlankQueriesAndIgnoresTheSet)
{
    auto m = model({calendar("w", "A", "仕事"), calendar("h", "A", "家族")},
                   {ev("1", "会議 大阪支店", at(2026, 9, 29, 10), at(2026, 9, 29, 11), "w"),
                    ev("2", "会議", at(2027, 9, 1, 10), at(2027, 9, 1, 11), "h"),
                    ev("3", "会議", at(2029, 1, 1, 10), at(2029, 1, 1, 11), "h")});
    // The selected set must make no difference to the search: the results below come from both
    // calendars.
    const QUuid set = m->addSet(QStringLiteral("仕事だけ"), std::nullopt, std::nullopt, {}, std::nullopt);
    m->toggle(cal(*m, "w"), set);
    m->selectSet(1);
    const int before = m_memory->listings;
    // U+3000 is the full-width space of Japanese input. A query of such spaces counts as blank and
    // must not cost a read.
    m->setSearchText(QStringLiteral("\u3000 \u3000"));
    m->runSearch();
    EXPECT_TRUE(m->searchResults().isEmpty());
    EXPECT_EQ(m_memory->listings, before);
    m->setSearchText(QStringLiteral("会議"));
    m->runSearch();
    // Two years from 29 September 2026 end in September 2028, so the event of September 2027 is
    // found and the one of January 2029 is not.
    EXPECT_EQ(titles(m->searchResults()), (QStringList{"会議 大阪支店/w", "会議/h"})) << "two years ahead at most";
    // The word after the slash picks calendars by name, here 家族, and the rest is searched in their
    // events.
    m->setSearchText(QStringLiteral("/家 会議"));
    m->runSearch();
    EXPECT_EQ(titles(m->searchResults()), QStringList{"会議/h"});
}

TEST_F(LoadingTest, ScrollMonthMovesTheGridByWholeWeeks)
{
    auto m = model({calendar("c", "A", "仕事")}, {});
    // Here 1 stands for Sunday. 1 March 2025 is a Saturday, so the grid begins on Sunday 23
    // February.
    m->setPrefs([](Prefs& p) { p.weekStart = 1; });
    m->showMonth(at(2025, 3, 15));
    EXPECT_EQ(m->monthGridStart(), at(2025, 2, 23));
    const int listings = m_memory->listings;
    m->scrollMonth(1);
    EXPECT_EQ(m->monthGridStart(), at(2025, 3, 2));
    // The anchor goes to the 21st day of the new grid: 2 March plus 20 days is 22 March. It isn't
    // the old anchor plus a week, though the two agree here; in the Santiago test below they
    // don't.
    EXPECT_EQ(m->anchor(), at(2025, 3, 22));
    EXPECT_EQ(m->monthScroll(), 1);
    EXPECT_GT(m_memory->listings, listings);
    m->scrollMonth(2);
    EXPECT_EQ(m->monthGridStart(), at(2025, 3, 16));
    EXPECT_EQ(m->anchor(), at(2025, 4, 5));
    // 16 March plus 20 days is 5 April, so the month is now April. Its own grid would start on 30
    // March, and the one shown starts two weeks earlier, hence -2.
    EXPECT_EQ(m->monthScroll(), -2);
    EXPECT_EQ(m->periodTitle(), QStringLiteral("2025年4月"));
    m->move(1);
    // Moving by a month goes to the first of the next month and not to 5 May.
    EXPECT_EQ(m->anchor(), at(2025, 5, 1));
}

TEST_F(LoadingTest, HideAndShowAgainReportTheirLines)
{
    const Instant d = at(2026, 9, 29);
    auto m = model({calendar("c", "A", "仕事")},
                   {ev("1", "会議", d.addSecs(3600), d.addSecs(7200), "c"),
                    ev("2", "昼食", d.addSecs(3 * 3600), d.addSecs(4 * 3600), "c")});
    const QList<EventInfo> both = m->events();
    // Selected so that hiding the event can be seen to clear the selection.
    m->setSelectedEventID(both.first().id());
    m->toggleHidden({both.first()});
    EXPECT_EQ(m->flash()->text,
              QStringLiteral("非表示にしました: 会議（カレンダーからは削除していません。「表示」 → "
                             "「非表示の予定も表示」（Ctrl+Shift+H）で表示できます）"));
    EXPECT_FALSE(m->selectedEventID());
    EXPECT_EQ(titles(m->events()), QStringList{"昼食/c"});
    m->toggleShowsHidden();
    EXPECT_EQ(m->flash()->text,
              QStringLiteral("非表示の予定も薄く表示しています（右クリック → 「表示に戻す」で解除できます）"));
    EXPECT_EQ(m->events().size(), 2);
    // Hidden events are back in the list, but marked as dimmed.
    EXPECT_TRUE(m->isDimmed(both.first()));
    // One of the two hidden already: both are hidden, named by their count.
    m->toggleHidden(both);
    EXPECT_TRUE(m->flash()->text.startsWith(QStringLiteral("非表示にしました: 2件の予定")));
    // Now both are hidden, so the same call shows them again. A group is shown only if all of it
    // was hidden.
    m->toggleHidden(both);
    EXPECT_EQ(m->flash()->text, QStringLiteral("表示に戻しました: 2件の予定"));
    EXPECT_TRUE(m->hidden().isEmpty());
    m->toggleShowsHidden();
    EXPECT_EQ(m->flash()->text, QStringLiteral("非表示の予定を表示しないようにしました"));
    m->toggleShowsHidden();
    EXPECT_EQ(m->flash()->text, QStringLiteral("非表示の予定はありません"));
    // The switch is turned on even when no event is hidden; only the message differs.
    EXPECT_TRUE(m->showsHidden());
}

TEST_F(LoadingTest, TemplatesRefuseDuplicatesAndHintTheirKeys)
{
    const Instant d = at(2026, 9, 29);
    auto m = model({calendar("c", "A", "仕事")}, {ev("1", "定例", d.addSecs(10 * 3600), d.addSecs(11 * 3600), "c")});
    const EventInfo e = m->events().first();
    m->addTemplate(e);
    EXPECT_EQ(m->flash()->text,
              QStringLiteral("テンプレートにしました: 定例（10:00〜11:00）。「ファイル」 → "
                             "「テンプレートから新規」（Ctrl+Alt+1）で使えます"));
    // The same title and times again are refused. The count of ten below shows that nothing was
    // stored for it.
    m->addTemplate(e);
    EXPECT_EQ(m->flash()->kind, Flash::Kind::Error);
    EXPECT_EQ(m->flash()->text, QStringLiteral("このテンプレートはすでに登録されています: 定例（10:00〜11:00）"));
    // One template plus eight makes nine, and the ninth has the last key, Ctrl+Alt+9. The tenth is
    // stored too, but its line names no key.
    for (int i = 0; i < 8; ++i) {
        EventInfo other = e;
        other.title = QStringLiteral("定例%1").arg(i);
        m->addTemplate(other);
    }
    EXPECT_TRUE(m->flash()->text.endsWith(QStringLiteral("（Ctrl+Alt+9）で使えます")));
    EventInfo tenth = e;
    tenth.title = QStringLiteral("十番目");
    m->addTemplate(tenth);
    EXPECT_TRUE(m->flash()->text.endsWith(QStringLiteral("「テンプレートから新規」で使えます")));
    ASSERT_EQ(m->templates().size(), 10);
    m->beginNew(m->templates().first());
    ASSERT_TRUE(m->newEvent());
    // The template gives the time of day, and the day shown gives the date.
    EXPECT_EQ(m->newEvent()->draft.start, at(2026, 9, 29, 10));
    EXPECT_EQ(m->newEvent()->draft.end, at(2026, 9, 29, 11));
    EXPECT_EQ(m->newEvent()->draft.calendarID, QStringLiteral("c"));
    m->removeTemplate(m->templates().first().id);
    EXPECT_EQ(m->templates().size(), 9);
}

TEST_F(LoadingTest, MinuteTickReloadsOnceOnANewDay)
{
    Instant now = at(2026, 9, 29, 23, 59);
    m_memory->cals = {calendar("c", "A", "仕事")};
    // The clock captures now by reference, so the test can move it past midnight. The model()
    // helper would freeze it.
    auto m = std::make_unique<AppModel>(
        m_memory, setsPath(), [&now] { return now; }, false, false, &m_prefs);
    m->start(false);
    SignalCount redraws(m.get(), &AppModel::willChange);
    const int listings = m_memory->listings;
    // Within the same day a tick only asks for a redraw and reads nothing.
    m->minuteTick();
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(m_memory->listings, listings);
    now = at(2026, 9, 30, 0, 1);
    m->minuteTick();
    EXPECT_GT(m_memory->listings, listings);
    // The tick that finds a new day reads the source and emits no willChange, so the count stays
    // at 1. The next tick on that day is an ordinary redraw again and makes it 2.
    EXPECT_EQ(redraws.count(), 1);
    m->minuteTick();
    EXPECT_EQ(redraws.count(), 2);
    // The year is shown when it differs from the current one, however near the day is: 2 January
    // 2027 is two days away and has it, while 2 January 2026 is almost a year back and doesn't.
    EXPECT_EQ(AppModel::dayLabel(at(2027, 1, 2), at(2026, 12, 31), m_cal), QStringLiteral("2027/01/02（土）"));
    EXPECT_EQ(AppModel::dayLabel(at(2026, 1, 2), at(2026, 12, 31), m_cal), QStringLiteral("01/02（金）"));
    // An event whose calendar is unknown gets the system grey.
    EXPECT_EQ(m->color(ev("x", "x", now, now, "gone")), systemGray());
}

TEST_F(LoadingTest, TemplateOfAnEventOnAClockChangeDayKeepsItsTimeOfDay)
{
    // 29 March 2026 in Berlin has 23 hours: 10:00 is only 9 hours after midnight.
    ZoneGuard berlin("Europe/Berlin");
    const AppCalendar cal(1);
    auto m = model({calendar("c", "A", "仕事")},
                   {ev("1", "朝会", cal.date(2026, 3, 29, 10), cal.date(2026, 3, 29, 11), "c")});
    // The model's clock is in September, so the day has to be shown before its event is loaded.
    m->showDay(cal.date(2026, 3, 29));
    ASSERT_EQ(m->events().size(), 1);
    m->addTemplate(m->events().first());
    ASSERT_EQ(m->templates().size(), 1);
    // 10 × 60 = 600, read from the clock. Counting the minutes passed since midnight would give
    // 540 and a label of 9:00.
    EXPECT_EQ(m->templates().first().startMinute, 600);
    EXPECT_EQ(m->templates().first().duration, 60);
    EXPECT_EQ(m->templates().first().whenLabel(), QStringLiteral("10:00〜11:00"));
    m->beginNew(m->templates().first());
    ASSERT_TRUE(m->newEvent());
    // The way back has the same trap: midnight plus 600 minutes is 11:00 on this day.
    EXPECT_EQ(m->newEvent()->draft.start, cal.date(2026, 3, 29, 10));
}

TEST(ModelTexts, ResultLinesReadInEnglish)
{
    // The caller owns these translators; they are deleted at the end of the test.
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    const QString keys[] = {
        QStringLiteral("カレンダー"),
        QStringLiteral("%@件の予定"),
        QStringLiteral("表示に戻しました: %@"),
        QStringLiteral("非表示にしました: %@（カレンダーからは削除していません。「表示」 → "
                       "「非表示の予定も表示」（Ctrl+Shift+H）で表示できます）"),
        QStringLiteral("非表示の予定も薄く表示しています（右クリック → 「表示に戻す」で解除できます）"),
        QStringLiteral("非表示の予定はありません"),
        QStringLiteral("非表示の予定を表示しないようにしました"),
        QStringLiteral("このテンプレートはすでに登録されています: %@（%@）"),
        QStringLiteral("テンプレートにできませんでした: %@"),
        QStringLiteral("テンプレートにしました: %@（%@）。「ファイル」 → 「テンプレートから新規」%@で使えます"),
    };
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QString english = translate(en, key);
        // A text with no translation comes back as its key, so being different shows that the
        // table has it.
        EXPECT_NE(english, key);
        // The values are put in place of each %@, so a translation with fewer of them would lose
        // one.
        EXPECT_EQ(english.count(QStringLiteral("%@")), key.count(QStringLiteral("%@")));
    }
    EXPECT_EQ(fillPlaceholders(translate(en, QStringLiteral("%@件の予定")), {QStringLiteral("2")}),
              QStringLiteral("2 events"));
    qDeleteAll(en);
}

TEST_F(LoadingTest, NavigationKeepsDaysAtMidnightAfterOneWithout)
{
    // Santiago skips midnight at the start of Sunday 6 September 2026 and of Sunday 1 September 2030: those days
    // start at 01:00, the following ones at midnight again.
    ZoneGuard santiago("America/Santiago");
    const AppCalendar cal(1);
    auto m = model({calendar("c", "A", "仕事")}, {});
    m->setPrefs([](Prefs& p) { p.weekStart = 1; });
    // Starts from noon, because 0:00 doesn't exist on this day. The day's start is then found to
    // be 01:00.
    const Instant sep6 = cal.startOfDay(cal.date(2026, 9, 6, 12));
    ASSERT_EQ(sep6, cal.date(2026, 9, 6, 1));
    m->showDay(sep6);
    m->move(1);
    // Carrying the 01:00 over to the next day would miss its midnight, and lookups by day would no
    // longer match.
    EXPECT_EQ(m->anchor(), cal.date(2026, 9, 7));
    m->setViewMode(ViewMode::Week);
    m->move(-1);
    EXPECT_EQ(m->anchor(), cal.date(2026, 8, 31));
    m->showMonth(cal.date(2026, 9, 15));
    m->scrollMonth(1);
    EXPECT_EQ(m->monthGridStart(), sep6);
    // Again the 21st day of the grid: 6 September plus 20 days, back at midnight.
    EXPECT_EQ(m->anchor(), cal.date(2026, 9, 26));

    // Beirut skips midnight at the start of Sunday 28 March 2027, the first day of April's mini month.
    ZoneGuard beirut("Asia/Beirut");
    const AppCalendar beirutCal(1);
    const Instant mar28 = beirutCal.startOfDay(beirutCal.date(2027, 3, 28, 12));
    ASSERT_EQ(mar28, beirutCal.date(2027, 3, 28, 1));
    // The model made under Santiago is used again, so it must follow the zone to Beirut.
    m->showMonth(beirutCal.date(2027, 4, 10));
    EXPECT_EQ(m->miniDays().first(), mar28);
    EXPECT_EQ(m->miniDays().at(1), beirutCal.date(2027, 3, 29));
    // The mini month has six weeks: 28 March plus 41 days is 8 May.
    EXPECT_EQ(m->miniDays().last(), beirutCal.date(2027, 5, 8));
}

// Everything a reload shows comes from one read of the source, and each part sees what a read of its own gives.
TEST_F(LoadingTest, OneReloadReadsTheSourceOnce)
{
    // Most of these events belong to one part: mini to the dots, agenda to the far end of the
    // agenda, far to the search. edge has no length and lies on the midnight that ends the week.
    auto m = model({calendar("w", "A", "仕事"), calendar("h", "A", "家族")},
                   {ev("week", "会議", at(2026, 9, 29, 10), at(2026, 9, 29, 11), "w"),
                    ev("other", "会議", at(2026, 9, 30, 10), at(2026, 9, 30, 11), "h"),
                    ev("mini", "面談", at(2026, 9, 3, 10), at(2026, 9, 3, 11), "w"),
                    ev("agenda", "出張", at(2026, 11, 20), at(2026, 11, 22), "w", true),
                    ev("edge", "締切", at(2026, 10, 5), at(2026, 10, 5), "w"),
                    ev("far", "会議", at(2027, 9, 1, 10), at(2027, 9, 1, 11), "h")});
    const QUuid set = m->addSet(QStringLiteral("仕事だけ"), std::nullopt, std::nullopt, {}, std::nullopt);
    // Takes h out of the new set, so the selected set shows w alone.
    m->toggle(cal(*m, "h"), set);
    m->selectSet(1);
    m->setSearchText(QStringLiteral("/家 会議"));

    for (const bool rangeOnly : {false, true}) {
        const int before = m_memory->listings;
        m->reloadEvents(rangeOnly);
        EXPECT_EQ(m_memory->listings - before, 1) << rangeOnly;
    }
    const TimeRange week = m->visibleRange();
    EXPECT_EQ(titles(m->events()), titles(m->loadEvents(week.start, week.end, {QStringLiteral("w")})));
    EXPECT_EQ(titles(m->events()), QStringList{"会議/w"}) << "a deadline at the midnight after the week is not in it";
    EXPECT_TRUE(m->miniDots().contains(at(2026, 9, 3)));
    EXPECT_FALSE(m->miniDots().contains(at(2026, 9, 30))) << "the set leaves the other calendar out";
    QStringList agenda;
    for (const AgendaDay& d : m->agendaDays())
        agenda << titles(d.allDay) + titles(d.timed);
    // 出張 ends at the midnight before 22 November, so it is listed under two days, the 20th and the
    // 21st. The deadline that the week leaves out does appear here.
    EXPECT_EQ(agenda, (QStringList{"会議/w", "締切/w", "出張/w", "出張/w"}));
    // Both come from the calendar outside the set: 30 September 2026 and 1 September 2027.
    EXPECT_EQ(titles(m->searchResults()), (QStringList{"会議/h", "会議/h"}));

    const int before = m_memory->listings;
    m->move(1);
    m->setViewMode(ViewMode::Month);
    m->scrollMonth(1);
    // Each of the three steps reads once, although the range, the dots, the agenda and the search
    // all need events.
    EXPECT_EQ(m_memory->listings - before, 3);

    // Without the search's years in the read, what it listed serves the pages inside it: scrolling on reads
    // only the days the agenda newly reaches, and scrolling back reads nothing.
    m->setSearchText(QString());
    m->reloadEvents(false);
    // Counted after the reload, so that only the scrolling below adds to it.
    const int settled = m_memory->listings;
    m->scrollMonth(1);
    EXPECT_EQ(m_memory->listings - settled, 1);
    m->scrollMonth(-1);
    EXPECT_EQ(m_memory->listings - settled, 1);
}

// Settings that change no colour (the default calendar) keep the mini month's dots without a read; a new
// colour builds them again.
TEST_F(LoadingTest, SettingsReadAgainOnlyForNewColours)
{
    auto m = model({calendar("w", "A", "仕事")}, {ev("week", "会議", at(2026, 9, 29, 10), at(2026, 9, 29, 11), "w")});
    int before = m_memory->listings;
    m->setGlobalDefaults(m->calendars().first().ref, std::nullopt);
    EXPECT_EQ(m_memory->listings - before, 0);
    // A copy, kept to compare with the dots after the colour has changed.
    const QList<Color> dots = m->miniDots().value(at(2026, 9, 29));
    ASSERT_EQ(dots.size(), 1);
    m->setCalendarColor(m->calendars().first().ref, QStringLiteral("#123456"));
    // before was taken ahead of both settings, so this single read is the total for the two.
    EXPECT_EQ(m_memory->listings - before, 1);
    EXPECT_EQ(m->miniDots().value(at(2026, 9, 29)), QList<Color>{m->calendars().first().color});
    EXPECT_NE(m->miniDots().value(at(2026, 9, 29)), dots);
}
