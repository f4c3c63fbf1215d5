/*
 * Runs random event commands on a started model and checks that undo and redo lead back to the
 * same stores. Each round notes the store, performs one of six commands, and if that added an undo
 * entry, undoes it, compares, redoes it and compares again. The redo leaves the command's result
 * in place, so later rounds work on a store changed by earlier ones.
 */
#include "ModelFixture.h"

#include <QRandomGenerator>

namespace {

/// What the store holds, without ids (a restore may give an event a new one).
QStringList storeState(DemoSource& source, const AppCalendar& c)
{
    QStringList out;
    const QSet<QString> all{
        QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")};
    for (const EventInfo& e : source.events(c.date(2026, 1, 1), c.date(2028, 1, 1), all))
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(e.title, e.calendarID)
                   .arg(e.start.ms())
                   .arg(e.end.ms())
                   .arg(e.isAllDay);
    // Sorting makes the order of the events irrelevant. Equal events stay separate lines, so a
    // doubled or lost one still shows.
    out.sort();
    return out;
}

} // namespace

class AppModelCommandUndo : public ModelFixture {};

// Every undoable command, run at random over the demo week: its undo gives back the store as it was before, and
// its redo the store as the command left it.
TEST_F(AppModelCommandUndo, EveryEventCommandUndoesAndRedoesToTheSameStore)
{
    auto model = startedModel();
    const AppCalendar& c = model->calendar();
    // The fixed seed gives the same sequence of numbers in every run.
    QRandomGenerator random(15);
    const auto pick = [&](bool writableSingle) -> std::optional<EventInfo> {
        QList<EventInfo> candidates;
        for (const EventInfo& e : model->events()) {
            if (!writableSingle || (model->isWritable(e) && !e.isRecurring))
                candidates << e;
        }
        // Without this the index below would reach into an empty list.
        if (candidates.isEmpty())
            return std::nullopt;
        return candidates[random.bounded(int(candidates.size()))];
    };
    const Instant weekStart = c.date(2026, 9, 28);
    int checked = 0;
    for (int round = 0; round < 120; ++round) {
        const QStringList before = storeState(*m_demo, c);
        const qsizetype entries = model->undoStack().size();
        const int day = random.bounded(7);
        const std::optional<EventInfo> event = pick(true);
        switch (random.bounded(6)) {
        case 0:
            // The start falls between 8 and 17 o'clock (8 plus 0 to 9), so the end at 19 always
            // comes after it.
            model->create(EventDraft(QStringLiteral("R%1").arg(round),
                                     c.atTime(c.add(CalUnit::Day, day, weekStart), 8 + random.bounded(10), 0),
                                     c.atTime(c.add(CalUnit::Day, day, weekStart), 19, 0),
                                     false,
                                     QStringLiteral("c1")));
            break;
        case 1:
            // bounded(-4, 5) gives -4 to 4, so both shifts lie within an hour either way in
            // quarter hours, and zero is possible.
            if (event)
                model->shift(*event, 900.0 * random.bounded(-4, 5), 900.0 * random.bounded(-4, 5), EditSpan::ThisEvent);
            break;
        case 2:
            // Unlike the other cases this one may take a recurring event, so it has to check for
            // itself that the event is writable.
            if (const std::optional<EventInfo> any = pick(false); any && model->isWritable(*any))
                model->deleteEvent(*any, EditSpan::ThisEvent);
            break;
        case 3:
            if (event)
                model->duplicate(*event, 86400.0 * random.bounded(-2, 3));
            break;
        case 4: {
            const std::optional<EventInfo> other = pick(true);
            // Both picks draw from the same list and can hit the same event, hence the comparison
            // of ids.
            if (event && other && other->id() != event->id())
                model->deleteMany({*event, *other});
            break;
        }
        case 5:
            if (event) {
                model->copy({*event}, false);
                model->selectDay(c.add(CalUnit::Day, day, weekStart));
                model->pasteEvent();
                model->showDay(weekStart);
            }
            break;
        }
        // The command did nothing that can be undone, so undoLast() would take back an older one
        // and the comparison would be wrong.
        if (model->undoStack().size() <= entries)
            continue;
        const QStringList after = storeState(*m_demo, c);
        model->undoLast();
        ASSERT_EQ(storeState(*m_demo, c), before) << "round " << round;
        model->redoLast();
        ASSERT_EQ(storeState(*m_demo, c), after) << "round " << round;
        ++checked;
    }
    // Skipped rounds prove nothing, so more than 40 of the 120 must have been checked.
    EXPECT_GT(checked, 40);
}
