/*
 * Turns entries of a string map into event commands on the model. The entry point tests whether a
 * key is present and hands its value to a helper, which finds the events it needs and calls the
 * model's own command. The steps share the model's selection, so events added by the first step
 * are among those a following delete takes. Deleting and dragging out days are skipped when the
 * map asks for real data.
 */
#include "app/CommandScene.h"

#include "app/SnapshotScene.h"
#include "model/AppModel.h"

namespace {

bool realData(const CommandScene::Env& env)
{
    return env.value(QStringLiteral("PLENNA_REAL")) == QLatin1String("1");
}

void selectMore(AppModel& model, const QString& value)
{
    // Repeating a title selects its next occurrence.
    for (const QString& title : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Passing over selected events is what lets "A,A" pick two occurrences; without the break,
        // one title would select them all.
        for (const EventInfo& e : model.events()) {
            if (e.title == title && !model.isSelected(e)) {
                model.toggleSelection(e);
                break;
            }
        }
    }
}

void deleteSelected(AppModel& model, const QString& value)
{
    const QList<EventInfo> selected = model.selectedEvents();
    // The batch command gets no span, so "future" counts only when a single event is selected.
    if (selected.size() >= 2)
        model.deleteMany(selected);
    else if (!selected.isEmpty())
        model.deleteEvent(selected.front(),
                          value == QLatin1String("future") ? EditSpan::FutureEvents : EditSpan::ThisEvent);
}

void dragDays(AppModel& model, const CommandScene::Env& env)
{
    const QStringList ends = env.value(QStringLiteral("PLENNA_DRAG")).split(QStringLiteral(".."));
    // "a..b" gives two parts; "a" gives one and "a..b..c" three, and both are dropped.
    if (ends.size() != 2)
        return;
    const std::optional<Instant> from = SnapshotScene::dateValue(ends[0], model.calendar());
    const std::optional<Instant> to = SnapshotScene::dateValue(ends[1], model.calendar());
    if (!from || !to)
        return;
    model.dragDays(*from, *to);
    if (env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("dragnew"))
        model.finishDragDays();
}

void moveEvent(AppModel& model, const QString& value)
{
    // Only the last colon splits, so a title may hold colons itself.
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    bool ok = false;
    // "Lunch: team:-2" moves "Lunch: team" two days back; a count that is no integer ends the
    // step.
    const int days = value.mid(colon + 1).toInt(&ok);
    if (!ok)
        return;
    if (const auto event = SnapshotScene::findEvent(model, value.left(colon)))
        model.dragMove(*event, event->start, model.calendar().add(CalUnit::Day, days, event->start));
}

} // namespace

void CommandScene::run(AppModel& model, const Env& env)
{
    if (env.contains(QStringLiteral("PLENNA_SELECT_MORE")))
        selectMore(model, env.value(QStringLiteral("PLENNA_SELECT_MORE")));
    if (env.contains(QStringLiteral("PLENNA_DELETE")) && !realData(env))
        deleteSelected(model, env.value(QStringLiteral("PLENNA_DELETE")));
    if (env.contains(QStringLiteral("PLENNA_TEMPLATE"))) {
        if (const auto event = SnapshotScene::findEvent(model, env.value(QStringLiteral("PLENNA_TEMPLATE"))))
            model.addTemplate(*event);
    }
    if (env.contains(QStringLiteral("PLENNA_DRAG")) && !realData(env))
        dragDays(model, env);
    if (env.contains(QStringLiteral("PLENNA_MOVE")))
        moveEvent(model, env.value(QStringLiteral("PLENNA_MOVE")));
}
