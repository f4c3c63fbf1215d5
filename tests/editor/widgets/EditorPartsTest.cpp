/*
 * Tests two small editor parts apart from the sheet: the day button, which joins a picked day with
 * the old time of day, and the calendar menu, which sorts calendars into a main list and a
 * submenu. Both have a static function holding the rule, checked first with plain values, and then
 * a widget is built to see the rule applied. The calendars and time zones are given in the test,
 * so the results do not depend on the machine's settings.
 */
#include "editor/widgets/CalendarMenu.h"
#include "editor/widgets/DayButton.h"

#include <QCalendarWidget>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The 2 makes Monday the first weekday. Berlin is used because its clocks change twice a year,
// which Tokyo's do not.
const AppCalendar& berlin()
{
    static const AppCalendar c(2, QStringLiteral("Europe/Berlin"));
    return c;
}

CalInfo cal(const QString& id, const QString& account, const QString& title, bool writable = true)
{
    return CalInfo{id, {account, title}, Color::rgb(0, 0.5, 1), writable};
}

// Writes a group as "account:title,title", so one comparison covers the grouping and both orders.
QStringList titles(const QList<CalendarMenu::Group>& groups)
{
    QStringList out;
    for (const auto& g : groups) {
        QStringList cals;
        for (const CalInfo& c : g.calendars)
            cals << c.ref.title;
        out << g.account + QLatin1Char(':') + cals.join(QLatin1Char(','));
    }
    return out;
}

} // namespace

TEST(DayButton, APickedDayKeepsTheWallClockTimeAcrossClockChanges)
{
    const AppCalendar& c = berlin();
    // The picked value carries just a day, and the time comes from the current value. 29 March
    // 2026 has 23 hours in Berlin, so adding 48 hours to the 28th at 14:35 would land on 15:35;
    // the time must be rebuilt from the calendar instead. 25 October has 25 hours.
    const struct {
        Instant current;
        Instant picked;
        Instant expected;
    } cases[] = {
        {c.date(2026, 3, 3, 14, 35, 20), c.date(2026, 3, 12), c.date(2026, 3, 12, 14, 35, 20)},
        // Over the short day and the long day, the time of day holds.
        {c.date(2026, 3, 28, 14, 35), c.date(2026, 3, 30), c.date(2026, 3, 30, 14, 35)},
        {c.date(2026, 10, 24, 9, 0), c.date(2026, 10, 26), c.date(2026, 10, 26, 9, 0)},
        {c.date(2026, 10, 24, 23, 59, 59), c.date(2026, 10, 25), c.date(2026, 10, 25, 23, 59, 59)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(DayButton::keepTime(k.current, k.picked, c), k.expected);

    DayButton button(c);
    button.setDate(c.date(2026, 3, 28, 14, 35));
    Instant picked;
    QObject::connect(&button, &DayButton::picked, [&picked](Instant t) { picked = t; });
    // The qualified call uses Qt's own setter with a plain QDate, as a choice in the popup would,
    // and not DayButton's setter, which takes an Instant. The picked() signal must already carry
    // the kept time.
    button.QDateEdit::setDate(QDate(2026, 3, 30));
    EXPECT_EQ(picked, c.date(2026, 3, 30, 14, 35));
    EXPECT_EQ(button.date(), picked);
    // The popup's weeks start on the calendar's first weekday (Monday here).
    EXPECT_EQ(button.calendarWidget()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(DayButton(AppCalendar(1, QStringLiteral("Asia/Tokyo"))).calendarWidget()->firstDayOfWeek(), Qt::Sunday);
}

TEST(CalendarMenu, CalendarsOutsideTheSetGoToASubmenuOnlyWhenBothKindsExist)
{
    const QList<CalInfo> cals = {cal(QStringLiteral("a"), QStringLiteral("Google"), QStringLiteral("仕事")),
                                 cal(QStringLiteral("b"), QStringLiteral("iCloud"), QStringLiteral("家族")),
                                 cal(QStringLiteral("c"), QStringLiteral("Google"), QStringLiteral("セミナー"))};
    const QStringList order = {QStringLiteral("iCloud"), QStringLiteral("Google")};
    const auto inSet = [](const CalInfo& c) { return c.id != QStringLiteral("c"); };

    const CalendarMenu::Sections some = CalendarMenu::sections(cals, order, inSet);
    // Groups follow the given account order, while calendars inside a group keep the order of the
    // input list.
    EXPECT_EQ(titles(some.top), (QStringList{QStringLiteral("iCloud:家族"), QStringLiteral("Google:仕事")}));
    EXPECT_EQ(titles(some.others), QStringList{QStringLiteral("Google:セミナー")});

    // When no calendar is in the set, everything stays at the top level, since otherwise the main
    // menu would be empty. An empty predicate gives no submenu either.
    const CalendarMenu::Sections none = CalendarMenu::sections(cals, order, [](const CalInfo&) { return false; });
    EXPECT_EQ(titles(none.top), (QStringList{QStringLiteral("iCloud:家族"), QStringLiteral("Google:仕事,セミナー")}));
    EXPECT_TRUE(none.others.isEmpty());
    EXPECT_TRUE(CalendarMenu::sections(cals, order, {}).others.isEmpty());

    CalendarMenu menu;
    menu.setCalendars(cals, QStringLiteral("b"), order, inSet);
    EXPECT_EQ(menu.text(), QStringLiteral("家族"));
    EXPECT_FALSE(menu.icon().isNull());
    const QList<QAction*> top = menu.menu()->actions();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.last()->text(), QStringLiteral("ほかのカレンダー"));
    ASSERT_NE(top.last()->menu(), nullptr);
    // An id that matches no calendar clears the selection and brings back the prompt text; the
    // previous calendar is not kept.
    menu.setSelection(QStringLiteral("gone"));
    EXPECT_EQ(menu.current(), std::nullopt);
    EXPECT_EQ(menu.text(), QStringLiteral("選択してください"));
}
