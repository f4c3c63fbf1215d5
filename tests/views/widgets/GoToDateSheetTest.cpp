/*
 * Drives the date sheet by keyboard and mouse and checks its highlight, shown month and preview,
 * and the day it finally sets in the model. Arrows and typed text move the highlight without
 * touching the model. Return, a shortcut or a day cell then sets the model's selected day and
 * calls the closing callback. One test checks the day calculation behind the grid with calendars
 * of its own.
 */
#include "GridFixture.h"

#include "views/GoToDate.h"
#include "views/widgets/GoToDateGrid.h"
#include "views/widgets/GoToDateSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class GoToDateSheetTest : public GridFixture {
protected:
    void SetUp() override
    {
        // The base has to run first because it creates the model. The day must be selected before
        // the sheet is built, since the sheet opens on the day selected at that moment.
        GridFixture::SetUp();
        // Thursday 1 October 2026 selected in the demo week.
        model().setSelectedDay(at(1 + 30, 0));
        // The callback only counts, so the sheet stays usable after it has asked to close and one
        // test can close it twice.
        m_sheet = std::make_unique<GoToDateSheet>(model(), [this] { ++m_closed; });
        m_sheet->show();
    }
    Instant day(int year, int month, int d) const { return m_model->calendar().date(year, month, d); }
    QLineEdit* text() const { return m_sheet->textField(); }
    QString preview() const { return m_sheet->preview()->text(); }

    // Belongs to the derived class, so it is destroyed before the base fixture's model it was
    // built on.
    std::unique_ptr<GoToDateSheet> m_sheet;
    int m_closed = 0;
};

TEST_F(GoToDateSheetTest, TheGridHasSixWeeksFromTheFirstWeekday)
{
    // The first argument is the first weekday: 1 for Sunday, 2 for Monday.
    AppCalendar sunday(1, QStringLiteral("Asia/Tokyo"));
    AppCalendar monday(2, QStringLiteral("Asia/Tokyo"));
    struct Case {
        const AppCalendar& calendar;
        Instant month;
        Instant first;
    };
    // November 2026 starts on a Sunday: the first cell with a Sunday start, the day before with Monday.
    const Case cases[] = {
        {sunday, sunday.date(2026, 11, 17), sunday.date(2026, 11, 1)},
        {monday, monday.date(2026, 11, 17), monday.date(2026, 10, 26)},
        {sunday, sunday.date(2026, 10, 1), sunday.date(2026, 9, 27)},
        {monday, monday.date(2027, 2, 1), monday.date(2027, 2, 1)},
    };
    // The grid goes back from the first of the month to the nearest week start. With Monday weeks,
    // Sunday 1 November goes back six days to 26 October; Monday 1 February 2027 needs no step
    // back. The length is 6 * 7 = 42 even for that February of 28 days, so the last cell is 41
    // days after the first.
    for (const Case& c : cases) {
        const QList<Instant> days = GoToDate::gridDays(c.month, c.calendar);
        ASSERT_EQ(days.size(), 42);
        EXPECT_EQ(days.first(), c.first);
        EXPECT_EQ(days.last(), c.calendar.add(CalUnit::Day, 41, c.first));
    }
}

TEST_F(GoToDateSheetTest, OpensOnTheSelectedDayAndPreviewsIt)
{
    EXPECT_EQ(m_sheet->picked(), day(2026, 10, 1));
    EXPECT_EQ(m_sheet->month(), day(2026, 10, 1));
    EXPECT_EQ(preview(), QStringLiteral("return で10/01（木）へ"));
    EXPECT_EQ(text()->placeholderText(), QStringLiteral("日付を入力（11/3、来週の金曜、2027/1/15）"));
    QStringList labels;
    for (const QPushButton* b : m_sheet->shortcutButtons())
        labels << b->text();
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("今日"),
                           QStringLiteral("来週"),
                           QStringLiteral("来月"),
                           QStringLiteral("3か月後"),
                           QStringLiteral("1年前")}));
}

TEST_F(GoToDateSheetTest, ArrowsMoveTheHighlightOnlyWhileTheFieldIsEmpty)
{
    // Right adds a day and Down a week: 1 October becomes the 2nd, then the 9th. Two steps up lead
    // over the 2nd to 25 September.
    QTest::keyClick(text(), Qt::Key_Right);
    QTest::keyClick(text(), Qt::Key_Down);
    EXPECT_EQ(m_sheet->picked(), day(2026, 10, 9));
    QTest::keyClick(text(), Qt::Key_Up);
    QTest::keyClick(text(), Qt::Key_Up);
    // Into September: the grid turns with the highlight.
    EXPECT_EQ(m_sheet->picked(), day(2026, 9, 25));
    EXPECT_EQ(m_sheet->month(), day(2026, 9, 1));

    // The month buttons turn the grid and leave the highlight.
    m_sheet->shiftMonth(12);
    EXPECT_EQ(m_sheet->month(), day(2027, 9, 1));
    EXPECT_EQ(m_sheet->picked(), day(2026, 9, 25));

    // A lone blank already counts as text, so Left moves the cursor from 1 to 0 instead of moving
    // the highlight.
    QTest::keyClicks(text(), QStringLiteral(" "));
    QTest::keyClick(text(), Qt::Key_Left);
    EXPECT_EQ(m_sheet->picked(), day(2026, 9, 25)) << "a space in the field keeps the arrows for the text";
    EXPECT_EQ(text()->cursorPosition(), 0);

    text()->clear();
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(model().selectedDay(), day(2026, 9, 25)) << "Return with an empty field goes to the highlight";
    EXPECT_EQ(m_closed, 1);
}

TEST_F(GoToDateSheetTest, TypingFollowsTheDateAndRefusesNonsense)
{
    QTest::keyClicks(text(), QStringLiteral("2027/1/15"));
    EXPECT_EQ(m_sheet->picked(), day(2027, 1, 15));
    EXPECT_EQ(m_sheet->month(), day(2027, 1, 1));
    EXPECT_EQ(preview(), QStringLiteral("return で2027/01/15（金）へ"));

    text()->setText(QStringLiteral("そのうち"));
    EXPECT_EQ(preview(), QStringLiteral("日付の形式が正しくありません"));
    EXPECT_EQ(m_sheet->picked(), day(2027, 1, 15)) << "the grid stays where it was";
    // Return on text that isn't a date does nothing: the sheet stays open and the model keeps its
    // day, even though an earlier date is still highlighted.
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(m_closed, 0);
    EXPECT_EQ(model().selectedDay(), day(2026, 10, 1));

    // Without a year the date falls in 2026, the next 3 November after the demo day.
    text()->setText(QStringLiteral("11/3"));
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(model().selectedDay(), day(2026, 11, 3));
    EXPECT_EQ(m_closed, 1);
}

TEST_F(GoToDateSheetTest, ShortcutsAndDayCellsSelectAndClose)
{
    // The last shortcut is the one for a year ago. It sets the model's day but leaves the shown
    // month, so 1 October 2026 can still be found in the grid below.
    m_sheet->shortcutButtons().last()->click();
    // A year back from today (the demo clock's 29 September 2026).
    EXPECT_EQ(model().selectedDay(), day(2025, 9, 29));
    EXPECT_EQ(m_closed, 1);

    GoToDateGrid* grid = m_sheet->grid();
    const qsizetype first = GoToDate::gridDays(m_sheet->month(), model().calendar()).indexOf(day(2026, 10, 1));
    // `indexOf` gives -1 for a day outside the grid, which must not reach `cellRect`.
    ASSERT_GE(first, 0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(static_cast<int>(first)).center().toPoint());
    EXPECT_EQ(model().selectedDay(), day(2026, 10, 1));
    EXPECT_EQ(m_closed, 2);

    // This button turns the grid a year ahead, from October 2026 to October 2027, and unlike a day
    // cell doesn't close the sheet.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->buttonRect(3).center().toPoint());
    EXPECT_EQ(m_sheet->month(), day(2027, 10, 1));
    EXPECT_EQ(m_closed, 2);
}

} // namespace
