/*
 * Checks the rules that turn presses, releases and double clicks into changes of the model's
 * selection. The gestures are free functions over the model: a press is handed over first, then a
 * release with the distance moved, and the model holds the state between the two. That state is a
 * primary event, a set of extra events, a selected day and a range of dragged days. Events and
 * empty day areas follow different rules, including different drag distances.
 */
#include "GridFixture.h"

#include "views/widgets/EventGestures.h"

#include <QLineEdit>

namespace {

class Gestures : public GridFixture {
protected:
    QString id(const char* title) { return event(QString::fromUtf8(title)).id(); }
    // Sets the primary and the extras together, so nothing is left from an earlier case. A null
    // title means no primary. Titles are resolved to ids among the loaded events, and an unknown
    // title fails the test.
    void select(const char* primary, const QStringList& extra = {})
    {
        model().setSelectedEventID(primary ? std::optional<QString>(id(primary)) : std::nullopt);
        QSet<QString> ids;
        for (const QString& t : extra)
            ids.insert(event(t).id());
        model().setExtraSelected(ids);
    }
};

TEST_F(Gestures, PressAndReleaseFollowTheClickRules)
{
    struct Case {
        const char* name;
        const char* primaryBefore;
        QStringList extraBefore;
        Qt::KeyboardModifiers modifiers;
        // The pointer's travel from press to release, which decides between a click and a drag.
        QPointF moved;
        const char* primaryAfter;
        QStringList extraAfter;
    };
    const QStringList two{QStringLiteral("セミナー準備"), QStringLiteral("窓口相談")};
    // The drag limit of 4 applies to each axis by itself: (3, 3) is about 4.24 long and still a
    // click, while (0, 4) is a drag.
    const Case cases[] = {
        {"a press selects only the event", "セミナー準備", {}, {}, {0, 0}, "窓口相談", {}},
        {"a click in a multi-selection keeps only it", "見積の確認", two, {}, {3, 3}, "窓口相談", {}},
        {"a drag of 10 keeps the multi-selection",
         "見積の確認",
         {QStringLiteral("窓口相談")},
         {},
         {10, 0},
         "見積の確認",
         {QStringLiteral("窓口相談")}},
        {"exactly 4 on one axis is a drag",
         "見積の確認",
         {QStringLiteral("窓口相談")},
         {},
         {0, 4},
         "見積の確認",
         {QStringLiteral("窓口相談")}},
        {"shift-click adds", "見積の確認", {}, Qt::ShiftModifier, {0, 0}, "見積の確認", {QStringLiteral("窓口相談")}},
        {"ctrl-click removes",
         "見積の確認",
         {QStringLiteral("窓口相談")},
         Qt::ControlModifier,
         {1, 1},
         "見積の確認",
         {}},
        {"shift-click without selection makes it primary", nullptr, {}, Qt::ShiftModifier, {0, 0}, "窓口相談", {}},
        {"shift-click on the primary hands it on",
         "窓口相談",
         {QStringLiteral("見積の確認")},
         Qt::ShiftModifier,
         {0, 0},
         "見積の確認",
         {}},
        {"a shift-drag changes nothing", "見積の確認", {}, Qt::ShiftModifier, {6, 0}, "見積の確認", {}},
    };
    const EventInfo& clicked = event(QStringLiteral("窓口相談"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.primaryBefore, c.extraBefore);
        // A plain press on an unselected event selects it at once. On a member of a multiple
        // selection it must leave the selection alone, or a drag could not carry all of it; the
        // release then narrows it if the pointer hardly moved. Modifier clicks also wait for the
        // release, which is why a shift-drag changes nothing.
        EventGestures::eventPressed(model(), clicked, c.modifiers);
        EventGestures::eventReleased(model(), clicked, c.modifiers, c.moved);
        EXPECT_EQ(model().selectedEventID(),
                  c.primaryAfter ? std::optional<QString>(id(c.primaryAfter)) : std::nullopt);
        QSet<QString> extra;
        for (const QString& t : c.extraAfter)
            extra.insert(event(t).id());
        EXPECT_EQ(model().extraSelected(), extra);
    }
}

TEST_F(Gestures, PressSelectsAtOnceAndEndsTyping)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    // The platform may not activate the window, so the loss of focus is checked only when the
    // field really had it.
    const bool focused = field.hasFocus();

    EventGestures::eventPressed(model(), event(QStringLiteral("窓口相談")), {});
    EXPECT_EQ(model().selectedEventID(), id("窓口相談"));
    // Selecting the event also selects the day it starts on.
    EXPECT_EQ(model().selectedDay(), at(29, 0));
    if (focused) {
        EXPECT_FALSE(field.hasFocus());
    }
}

TEST_F(Gestures, DayPressSelectsTheDayAndBecomesADragAtSixPoints)
{
    select("窓口相談", {QStringLiteral("見積の確認")});
    // Here the straight-line distance counts: (3, 4.9) is about 5.75 long and not yet a drag,
    // while (3.6, 4.8) is exactly 6 and is one. The day is selected in either case, with the hour
    // dropped: 15:00 on the 30th gives the start of the 30th.
    EXPECT_FALSE(EventGestures::dayPressed(model(), at(30, 15), QPointF(3, 4.9)));
    EXPECT_FALSE(model().selectedEventID());
    EXPECT_TRUE(model().extraSelected().isEmpty());
    EXPECT_EQ(model().selectedDay(), at(30, 0));
    EXPECT_TRUE(EventGestures::dayPressed(model(), at(30, 15), QPointF(3.6, 4.8)));

    // A release short of 6 clears the dragged range only when the last argument is false; with
    // true the range stays.
    model().setDragDays(AppModel::DayRange{at(29, 0), at(30, 0)});
    EXPECT_FALSE(EventGestures::dayReleased(model(), QPointF(5, 0), true));
    EXPECT_TRUE(model().dragDays());
    EXPECT_FALSE(EventGestures::dayReleased(model(), QPointF(5, 0), false));
    EXPECT_FALSE(model().dragDays());
    EXPECT_TRUE(EventGestures::dayReleased(model(), QPointF(6, 0), false));
}

TEST_F(Gestures, DoubleClickSelectsOnlyAndOpensTheEditor)
{
    select("見積の確認", {QStringLiteral("セミナー準備")});
    EventGestures::eventDoubleClicked(model(), event(QStringLiteral("窓口相談")));
    EXPECT_EQ(model().selectedEventID(), id("窓口相談"));
    EXPECT_TRUE(model().extraSelected().isEmpty());
    // Asserted first, because the next line reads through the optional.
    ASSERT_TRUE(model().editingEvent());
    EXPECT_EQ(model().editingEvent()->id(), id("窓口相談"));
}

// Selecting an event selects the day of its start, unless the selected day already lies within the event.
TEST_F(Gestures, SelectingAnEventKeepsASelectedDayWithinIt)
{
    // Builds events that are passed straight to the gesture and not added to the source, so the
    // day rule is tested from the event's own start and end.
    const auto timed = [this](const char* id, Instant start, Instant end) {
        EventInfo e;
        e.eventID = QString::fromLatin1(id);
        e.title = e.eventID;
        e.calendarID = QStringLiteral("c1");
        e.start = start;
        e.end = end;
        return e;
    };
    // Day numbers count on from September, so 31 is 1 October and the 32 used below is 2 October,
    // the first day past this event.
    const EventInfo threeDays = timed("three", at(29, 10), at(31, 12)); // 29 Sep – 1 Oct
    const EventInfo fromLastWeek = timed("earlier", at(25, 10), at(30, 10));
    struct Case {
        const char* name;
        EventInfo event;
        std::optional<Instant> dayBefore;
        Instant dayAfter;
    };
    const Case cases[] = {
        {"no day selected", threeDays, std::nullopt, at(29, 0)},
        {"a day within the event stays", threeDays, at(30, 0), at(30, 0)},
        {"a day after the event moves", threeDays, at(32, 0), at(29, 0)},
        {"a day before the event moves", threeDays, at(28, 0), at(29, 0)},
        {"the start day even before the shown week", fromLastWeek, std::nullopt, at(25, 0)},
        {"a shown day within it stays", fromLastWeek, at(30, 0), at(30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the event selection and the day are set anew, so the result of one case can't help
        // the next.
        model().clearEventSelection();
        model().setSelectedDay(c.dayBefore);
        EventGestures::selectOnly(model(), c.event);
        EXPECT_EQ(model().selectedEventID(), c.event.id());
        EXPECT_EQ(model().selectedDay(), c.dayAfter);
    }
}

// A primary whose event is no longer loaded counts as no primary: a modifier click takes its place.
TEST_F(Gestures, ModifierClickReplacesAPrimaryThatIsGone)
{
    model().setSelectedEventID(QStringLiteral("gone@0"));
    model().setExtraSelected({id("見積の確認")});
    const EventInfo& clicked = event(QStringLiteral("窓口相談"));
    // With a loaded primary, shift-click would add the event to the extras. Here it becomes the
    // primary instead, and the existing extra stays.
    EventGestures::eventPressed(model(), clicked, Qt::ShiftModifier);
    EventGestures::eventReleased(model(), clicked, Qt::ShiftModifier, {0, 0});
    EXPECT_EQ(model().selectedEventID(), clicked.id());
    EXPECT_EQ(model().extraSelected(), QSet<QString>{id("見積の確認")});
    EXPECT_EQ(model().selectedDay(), at(29, 0));
}

} // namespace
