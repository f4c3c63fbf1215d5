/*
 * Tests the search from the keyboard to the result panel, each test with its own shown window and
 * demo model. Typed text reaches the model at once, while the results follow after a pause, or
 * sooner through Return or a direct runSearch(). The tests then read the model's text, results and
 * selected event, and check that the field and the panel agree with them. The static formatters
 * for a row's date and for the result count are checked without any window.
 */
#include "notices/widgets/SearchField.h"
#include "DemoModel.h"
#include "events/DemoSource.h"
#include "notices/widgets/SearchPanel.h"
#include "settings/AppHub.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Host : DemoModel {
    QWidget window;
    SearchField* field = new SearchField(model, &window);

    Host()
    {
        model.start(false);
        window.show();
    }
};

// Typed one character at a time, as the keyboard would (the test library types ASCII only).
void type(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        // QLineEdit inserts the event's text, so the key code can be 0. sendEvent() delivers
        // synchronously: the whole text is in place when type() returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

} // namespace

TEST(SearchField, ABurstOfKeysSearchesOnceAfterThePause)
{
    Host h;
    int searches = 0;
    QObject::connect(&h.model, &AppModel::searchResultsChanged, [&] { ++searches; });
    h.field->edit()->setFocus();
    type(h.field->edit(), QStringLiteral("定例"));
    EXPECT_EQ(h.model.searchText(), QStringLiteral("定例"));
    EXPECT_TRUE(h.model.searchResults().isEmpty());
    // Half the pause is too short for a search, so the results must still be empty although the
    // model already has the text.
    QTest::qWait(SearchField::kPauseMs / 2);
    EXPECT_TRUE(h.model.searchResults().isEmpty());
    // Polls for up to two seconds and goes on as soon as results arrive. The count of 1 then shows
    // that two characters led to a single search.
    QTRY_VERIFY_WITH_TIMEOUT(!h.model.searchResults().isEmpty(), 2000);
    EXPECT_EQ(searches, 1);
}

TEST(SearchField, ReturnArrowsAndEscape)
{
    Host h;
    // The calendar window's own keys of the same names must not take them from the field.
    int windowKeys = 0;
    auto* action = new QAction(&h.window);
    action->setShortcuts({QKeySequence(Qt::Key_Return),
                          QKeySequence(Qt::Key_Up),
                          QKeySequence(Qt::Key_Down),
                          QKeySequence(Qt::Key_Escape)});
    QObject::connect(action, &QAction::triggered, [&] { ++windowKeys; });
    h.window.addAction(action);
    // Window shortcuts fire only in the active window. Without this, windowKeys would stay 0
    // whatever the field did with its keys.
    QApplication::setActiveWindow(&h.window);
    h.field->edit()->setFocus();
    type(h.field->edit(), QStringLiteral("定例"));
    // There is no wait between typing and Return, so Return itself has to run the search and
    // select the first result.
    QTest::keyClick(h.field->edit(), Qt::Key_Return);
    const QList<EventInfo> results = h.model.searchResults();
    // Stops the test before results[1] is read from a list that is too short.
    ASSERT_GE(results.size(), 3);
    EXPECT_EQ(h.model.selectedEventID(), results[0].id());

    QTest::keyClick(h.field->edit(), Qt::Key_Down);
    EXPECT_EQ(h.model.selectedEventID(), results[1].id());
    // Down went from result 0 to 1. The first Up returns to 0 and the second has nowhere to go, so
    // the selection stays on 0.
    QTest::keyClick(h.field->edit(), Qt::Key_Up);
    QTest::keyClick(h.field->edit(), Qt::Key_Up);
    EXPECT_EQ(h.model.selectedEventID(), results[0].id()); // no wrap-around

    // Return once a result is shown closes the search and keeps the event selected.
    QTest::keyClick(h.field->edit(), Qt::Key_Return);
    EXPECT_TRUE(h.model.searchText().isEmpty());
    EXPECT_TRUE(h.model.searchResults().isEmpty());
    EXPECT_EQ(h.model.selectedEventID(), results[0].id());

    type(h.field->edit(), QStringLiteral("会"));
    QTest::keyClick(h.field->edit(), Qt::Key_Escape);
    EXPECT_TRUE(h.model.searchText().isEmpty());
    EXPECT_TRUE(h.field->edit()->text().isEmpty());
    EXPECT_EQ(windowKeys, 0);
}

TEST(SearchField, ClosingAndBlankText)
{
    Host h;
    // Declared after the host, so it is destroyed before the model, field and window it was given.
    SearchPanel panel(h.model, h.field, h.window);
    QApplication::setActiveWindow(&h.window);
    h.field->edit()->setFocus();
    auto* clear = h.field->findChild<QToolButton*>(QStringLiteral("searchClear"));
    type(h.field->edit(), QStringLiteral("  "));
    // Searches at once instead of after the pause, so the panel can be checked on the next lines.
    h.model.runSearch();
    EXPECT_TRUE(clear->isVisibleTo(h.field)) << "spaces show the clear button";
    EXPECT_FALSE(panel.isVisibleTo(&h.window)) << "but no panel";

    type(h.field->edit(), QStringLiteral("定例"));
    h.model.runSearch();
    EXPECT_TRUE(panel.isVisibleTo(&h.window));
    // "閉じる" empties the search and leaves the focus where it is.
    QPushButton* close = nullptr;
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("閉じる"))
            close = b;
    ASSERT_TRUE(close);
    close->click();
    EXPECT_TRUE(h.model.searchText().isEmpty());
    EXPECT_FALSE(panel.isVisibleTo(&h.window));
    EXPECT_TRUE(h.field->edit()->hasFocus());
}

TEST(SearchField, TheHubsRequestFocusesIt)
{
    Host h;
    // A widget has the focus only in an active window, and activation may arrive late from the
    // window system, hence the polling below.
    h.window.activateWindow();
    AppHub::focusSearch();
    QTRY_VERIFY_WITH_TIMEOUT(h.field->edit()->hasFocus(), 2000);
}

TEST(SearchPanel, RowDates)
{
    const AppCalendar cal;
    // The year is left out when it is the demo clock's own: 2026 rows begin with "10/01", the 2027
    // row with "2027/01/05".
    const Instant now = DemoSource::now();
    const auto event = [](Instant start, Instant end, bool allDay) {
        EventInfo e;
        e.start = start;
        e.end = end;
        e.isAllDay = allDay;
        return e;
    };
    struct Case {
        EventInfo event;
        QString text;
    };
    // The end shows its time only, even past midnight: 23:00 on 1 October to 1:00 on 2 October
    // reads "23:00〜1:00". An all-day event that ends at 23:59:59 on its first day reads "終日" with
    // no times.
    const Case cases[] = {
        {event(cal.date(2026, 10, 1, 10), cal.date(2026, 10, 1, 11), false),
         QStringLiteral("10/01（木） 10:00〜11:00")},
        {event(cal.date(2026, 10, 1), cal.date(2026, 10, 1, 23, 59, 59), true), QStringLiteral("10/01（木） 終日")},
        {event(cal.date(2027, 1, 5, 9), cal.date(2027, 1, 5, 10), false),
         QStringLiteral("2027/01/05（火） 9:00〜10:00")},
        {event(cal.date(2026, 10, 1, 23), cal.date(2026, 10, 2, 1), false), QStringLiteral("10/01（木） 23:00〜1:00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchPanel::whenText(c.event, now, cal), c.text);
}

TEST(SearchPanel, CountText)
{
    // The flag adds "以上" to the number, as in "100件以上", and zero has a text of its own.
    EXPECT_EQ(SearchPanel::countText(0, false), QStringLiteral("結果なし"));
    EXPECT_EQ(SearchPanel::countText(9, false), QStringLiteral("9件"));
    EXPECT_EQ(SearchPanel::countText(100, true), QStringLiteral("100件以上"));
}
