/*
 * Checks which events, tasks and day a Selection holds after clicks, searches and changes of what
 * is shown, and that each operation sends at most one signal. The Selection gets functions that
 * return the fixture's own calendar, events and agenda, and it finds events by id in those lists.
 * Tests put it in a known state with select(), which also clears the recorded signals, then act
 * and compare the event ids from selected(), primary first.
 */
#include "model/Selection.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// A selection over three loaded events of one Tokyo week and one agenda event beyond it.
class SelectionTest : public ::testing::Test {
protected:
    ZoneGuard m_zone{"Asia/Tokyo"};
    AppCalendar m_cal{1};
    // The initialisers of the events and the agenda call timed() and day(), which use m_cal, so
    // the calendar has to be declared above them. a stands before b although b starts an hour
    // earlier; a case below depends on that.
    QList<EventInfo> m_events{timed("a", 29, 10, 11), timed("b", 29, 9, 10), timed("c", 30, 14, 15)};
    QList<AgendaDay> m_agenda{{day(40), {}, {timed("later", 40, 9, 10)}}};
    Selection m_selection{{[this]() -> const AppCalendar& { return m_cal; },
                           [this]() -> const QList<EventInfo>& { return m_events; },
                           [this]() -> const QList<AgendaDay>& { return m_agenda; }}};
    QList<Selection::Fields> m_changes;

    void SetUp() override
    {
        QObject::connect(&m_selection, &Selection::changed, [this](Selection::Fields f) { m_changes << f; });
    }
    Instant day(int d) const { return m_cal.date(2026, 9, d); }
    EventInfo timed(const char* id, int d, int from, int to) const
    {
        EventInfo e;
        e.eventID = QString::fromLatin1(id);
        e.title = e.eventID;
        e.calendarID = QStringLiteral("c1");
        e.start = m_cal.atTime(day(d), from, 0);
        e.end = m_cal.atTime(day(d), to, 0);
        return e;
    }
    // Looks through the loaded events first; an id not found there, such as "later", gives the
    // agenda's one event.
    const EventInfo& event(const char* id) const
    {
        for (const EventInfo& e : m_events) {
            if (e.eventID == QLatin1String(id))
                return e;
        }
        return m_agenda.first().timed.first();
    }
    void select(const char* primary, std::initializer_list<const char*> extra = {})
    {
        // The selection works with id(), not with the bare eventID, so the short names are turned
        // into events first. A null primary means that none is selected.
        m_selection.setSelectedEventID(primary ? std::optional(event(primary).id()) : std::nullopt);
        QSet<QString> ids;
        for (const char* e : extra)
            ids.insert(event(e).id());
        m_selection.setExtraSelected(ids);
        m_changes.clear();
    }
    QStringList selected() const
    {
        QStringList out;
        for (const EventInfo& e : m_selection.selectedEvents())
            out << e.eventID;
        return out;
    }
};

TEST_F(SelectionTest, ModifierClicksFollowTheRules)
{
    struct Case {
        const char* name;
        const char* primary;
        std::initializer_list<const char*> extra;
        const char* clicked;
        QStringList after;
    };
    // In the third case c gives up the primary to a, not to b: the order of the loaded list
    // decides, not the start time (a is at 10, b at 9). In the last case c comes before b because
    // the primary is listed first.
    const Case cases[] = {
        {"adds to the selection", "a", {}, "c", {"a", "c"}},
        {"takes a further event out", "a", {"c"}, "c", {"a"}},
        {"hands the primary to the earliest loaded", "c", {"a", "b"}, "c", {"a", "b"}},
        {"the only selected event leaves nothing", "c", {}, "c", {}},
        {"without a primary the clicked one becomes it", nullptr, {"b"}, "c", {"c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.primary, c.extra);
        m_selection.press(event(c.clicked), Qt::ControlModifier);
        // Press and release make one click. If both toggled the event, it would end up as it
        // began, so the pair may announce one change between them.
        m_selection.release(event(c.clicked), Qt::ControlModifier, {1, 1});
        EXPECT_EQ(selected(), c.after);
        EXPECT_EQ(m_changes.size(), 1);
    }
}

TEST_F(SelectionTest, EveryOperationAnnouncesItsChangesOnce)
{
    m_selection.setSelectedTaskIDs({QStringLiteral("task")});
    m_changes.clear();

    m_selection.selectOnly(event("c"));
    ASSERT_EQ(m_changes.size(), 1);
    // No further events were selected, so their field is missing from the flags; a field is named
    // when its value really changes.
    EXPECT_EQ(m_changes[0], Selection::Field::PrimaryEvent | Selection::Field::TaskIDs | Selection::Field::Day);
    EXPECT_TRUE(m_selection.selectedTaskIDs().isEmpty());
    EXPECT_EQ(m_selection.selectedDay(), day(30));

    // Nothing changes, nothing is said.
    m_changes.clear();
    m_selection.selectOnly(event("c"));
    m_selection.press(event("c"), {});
    EXPECT_TRUE(m_changes.isEmpty());

    // The time of day is dropped: 15:00 on the 29th selects the day itself. The first press
    // returns false and clears the event; the next one, on the same day and less than one unit
    // away in both coordinates, returns true.
    EXPECT_FALSE(m_selection.pressDay(m_cal.atTime(day(29), 15, 0), {3, 4.9}));
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes[0], Selection::Field::PrimaryEvent | Selection::Field::Day);
    EXPECT_EQ(m_selection.selectedDay(), day(29));
    EXPECT_TRUE(m_selection.pressDay(day(29), {3.6, 4.8}));

    // Opening a search result shows only it and its day; going to today leaves no event and no day.
    m_selection.setExtraSelected({event("a").id()});
    m_changes.clear();
    m_selection.show(event("later").id(), day(40));
    EXPECT_EQ(selected(), QStringList{"later"});
    EXPECT_EQ(m_selection.selectedDay(), day(40));
    m_selection.selectDay(std::nullopt);
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_FALSE(m_selection.selectedDay());
    // One signal from show() and one from selectDay(), although each changed several fields.
    EXPECT_EQ(m_changes.size(), 2);
}

TEST_F(SelectionTest, SelectedEventsPutThePrimaryFirstAndLeaveGoneIdsOut)
{
    m_selection.setSelectedEventID(event("c").id());
    // A set has no order of its own, so the result follows the loaded events and then the agenda:
    // a before later. The unknown id is passed over without an error.
    m_selection.setExtraSelected({event("later").id(), event("a").id(), QStringLiteral("gone@0")});
    EXPECT_EQ(selected(), (QStringList{"c", "a", "later"}));
    EXPECT_TRUE(m_selection.isSelected(event("later")));
    EXPECT_FALSE(m_selection.isSelected(event("b")));

    m_selection.setSelectedEventID(QStringLiteral("gone@0"));
    EXPECT_FALSE(m_selection.selectedEvent());
    EXPECT_EQ(selected(), (QStringList{"a", "later"}));
}

// What survives a new period or hidden events: what is still loaded and shown; a further event takes the place
// of a primary that went.
TEST_F(SelectionTest, KeepsWhatIsStillShown)
{
    // Makes a test that hides the events starting on day d. The inner lambda copies d, since it
    // outlives the call that made it.
    const auto notOn = [this](int d) {
        return [this, d](const EventInfo& e) { return !m_cal.isSameDay(e.start, day(d)); };
    };
    struct Case {
        const char* name;
        const char* primary;
        std::initializer_list<const char*> extra;
        std::function<bool(const EventInfo&)> shown;
        bool extrasShown;
        QStringList after;
    };
    // notOn(29) hides a and b, notOn(30) hides c. In the last case "later" passes the test and
    // still goes, because extrasShown is false. The first case changes nothing, so the check below
    // allows no signal as well as one.
    const Case cases[] = {
        {"all still shown", "a", {"c"}, [](const EventInfo&) { return true; }, true, {"a", "c"}},
        {"a further event hidden", "a", {"c"}, notOn(30), true, {"a"}},
        {"the primary hidden: a further one takes its place", "a", {"c"}, notOn(29), true, {"c"}},
        {"the year view keeps no further events", "c", {"a", "later"}, notOn(29), false, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.primary, c.extra);
        m_selection.keepShown(c.shown, c.extrasShown);
        EXPECT_EQ(selected(), c.after);
        EXPECT_LE(m_changes.size(), 1);
    }
    select("a", {"b"});
    // The primary's id now belongs to no event, so even a test that shows everything cannot keep
    // it, and b moves up in a single change.
    m_selection.setSelectedEventID(QStringLiteral("gone@0"));
    m_changes.clear();
    m_selection.keepShown([](const EventInfo&) { return true; }, true);
    EXPECT_EQ(selected(), QStringList{"b"}) << "a primary no longer loaded goes";
    EXPECT_EQ(m_changes.size(), 1);
}

} // namespace
