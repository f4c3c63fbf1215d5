/*
 * Builds the demo events as a fixed list. events() sets up a clock at the base Monday, gives each
 * event its start and end as day, hour and minute from there, and fills it through plain();
 * weeklyMeeting() does the same for the recurring meeting. Day 0 is that Monday, so negative days
 * lie before it. The list is not sorted by time.
 */
#include "events/demo/DemoSeed.h"

#include "core/AppCalendar.h"
#include "core/L.h"

namespace {

// Times of the seed are whole minutes after the start of Monday 28 September 2026, added as elapsed time.
class Clock {
public:
    explicit Clock(const AppCalendar& calendar) : m_base(calendar.date(2026, 9, 28)) {}
    Instant at(int day, int hour, int minute = 0) const
    {
        // The cast makes the whole product 64-bit: 29 days are 2,505,600,000 ms, more than a
        // 32-bit int holds. at(1, 10, 30) is 2,070 minutes, Tuesday 10:30.
        return m_base.addMs((static_cast<qint64>(day) * 1440 + hour * 60 + minute) * 60'000);
    }

private:
    Instant m_base;
};

EventInfo weeklyMeeting(const Clock& t, int day)
{
    // All the meetings share the ID "rec", so only their times tell them apart.
    EventInfo e = DemoSeed::plain(QStringLiteral("rec"),
                                  L(QStringLiteral("定例ミーティング")),
                                  QStringLiteral("c1"),
                                  t.at(day, 10),
                                  t.at(day, 11));
    e.location = L(QStringLiteral("オンライン"));
    e.isRecurring = true;
    e.repeatChoice = RepeatChoice::Weekly;
    return e;
}

} // namespace

EventInfo DemoSeed::plain(
    const QString& eventID, const QString& title, const QString& calendarID, Instant start, Instant end, bool isAllDay)
{
    EventInfo e;
    e.eventID = eventID;
    e.title = title;
    e.calendarID = calendarID;
    e.start = start;
    e.end = end;
    e.isAllDay = isAllDay;
    return e;
}

QList<EventInfo> DemoSeed::events(const AppCalendar& calendar)
{
    const Clock t(calendar);
    // Only the title goes through L(); the IDs are used as they stand.
    const auto ev =
        [&](const char* id, const char* title, const char* cal, Instant start, Instant end, bool allDay = false) {
            return plain(
                QString::fromUtf8(id), L(QString::fromUtf8(title)), QString::fromUtf8(cal), start, end, allDay);
        };
    QList<EventInfo> all;

    EventInfo rec = weeklyMeeting(t, 1);
    rec.notes = L(QStringLiteral("議事録は Quillet に"));
    all.append(rec);
    EventInfo e2 = ev("e2", "窓口相談", "c2", t.at(1, 10, 30), t.at(1, 12));
    e2.location = L(QStringLiteral("ミナモ会館"));
    all.append(e2);
    EventInfo e3 = ev("e3", "見積の確認", "c1", t.at(1, 11), t.at(1, 11, 30));
    e3.notes = L(QStringLiteral("資料 https://docs.example.com/a\n控えは www.example.org/b"));
    e3.url = QStringLiteral("https://example.com/estimate");
    all.append(e3);
    all.append(ev("e4", "セミナー準備", "c3", t.at(2, 14), t.at(2, 17)));
    // An all-day event ends at the midnight after its last day: day 3 to day 4 covers Thursday 1
    // October alone.
    EventInfo e5 = ev("e5", "月次レポート", "c1", t.at(3, 0), t.at(4, 0), true);
    e5.notes = QStringLiteral("https://example.net/report");
    all.append(e5);
    EventInfo e6 = ev("e6", "専門家派遣（岩手）", "c2", t.at(3, 13), t.at(3, 16));
    e6.location = L(QStringLiteral("盛岡"));
    all.append(e6);
    all.append(ev("e7", "家族で夕食", "c5", t.at(4, 18, 30), t.at(4, 20)));
    all.append(ev("e8", "体育の日", "c4", t.at(6, 0), t.at(7, 0), true));
    all.append(ev("e9", "打ち合わせ", "c1", t.at(0, 9), t.at(0, 10)));

    // Week 0 is left out because its meeting was added above, with notes. For w = -4 the days are
    // -27 and -25, Tuesday 1 and Thursday 3 September. The eight weeks add 16 events.
    for (int w : {-4, -3, -2, -1, 1, 2, 3, 4}) {
        all.append(weeklyMeeting(t, 7 * w + 1));
        all.append(plain(QStringLiteral("s") + QString::number(w),
                         L(QStringLiteral("窓口相談")),
                         QStringLiteral("c2"),
                         t.at(7 * w + 3, 13),
                         t.at(7 * w + 3, 15)));
    }

    EventInfo m1 = ev("m1", "セミナー（仙台）", "c3", t.at(16, 13), t.at(16, 16));
    m1.location = L(QStringLiteral("仙台"));
    all.append(m1);
    all.append(ev("m2", "請求の締め", "c1", t.at(-3, 0), t.at(-2, 0), true));
    all.append(ev("m3", "打ち合わせ", "c1", t.at(-3, 15), t.at(-3, 16)));
    all.append(ev("m4", "移動", "c1", t.at(-3, 17), t.at(-3, 18)));
    all.append(ev("m5", "懇親会", "c2", t.at(-3, 19), t.at(-3, 21)));
    // Covers three days, Tuesday to Thursday, as day 4 is the exclusive end.
    all.append(ev("b1", "出張（東京）", "c1", t.at(1, 0), t.at(4, 0), true));
    all.append(ev("b2", "展示会", "c3", t.at(5, 0), t.at(9, 0), true));
    all.append(ev("b3", "Stay at ツキミホテル", "c5", t.at(1, 15), t.at(3, 11)));
    // This event and the next run past midnight, so each touches two days.
    all.append(ev("n1", "夜行バス", "c2", t.at(11, 23), t.at(12, 7)));
    all.append(ev("n2", "夜間作業", "c1", t.at(20, 22), t.at(21, 6)));
    return all;
}
