/*
 * Turns the pointer distance of one dragged block into a live preview and, on release, into at
 * most one request to the model. moved and resized overwrite a single stored state, preview reads
 * it without changing it, and finish takes it out and clears it. Distances replace the stored ones
 * instead of adding up, so callers pass the total since the press. The rounding to minutes and
 * days is left to TimeGridGeometry, so the preview and the drop agree for the same distance.
 */
#include "views/timegrid/TimeGridDrag.h"

#include "core/AppLocale.h"
#include "model/AppModel.h"
#include "views/timegrid/TimeGridGeometry.h"

namespace TG = TimeGridGeometry;

void TimeGridDrag::moved(const EventInfo& event, QPointF by, bool fine)
{
    // Only the same event is refused here: a move of another event replaces a running resize.
    if (m_state && m_state->kind == Kind::Resize && m_state->eventID == event.id())
        return;
    m_state = State{event.id(), Kind::Move, Edge::Bottom, by.x(), by.y(), fine};
}

void TimeGridDrag::resized(const EventInfo& event, Edge edge, double dy, bool fine)
{
    m_state = State{event.id(), Kind::Resize, edge, 0, dy, fine};
}

std::optional<std::pair<double, double>>
TimeGridDrag::deltas(const EventInfo& event, const State& state, const TimeGridFrame& frame, int column) const
{
    const int minutes = TG::minuteDelta(state.dy, frame.hourHeight, state.fine);
    if (state.kind == Kind::Move) {
        const int days = TG::dayDelta(state.dx, frame.colW, column, static_cast<int>(frame.days.size()));
        const auto delta = TG::moveDelta(event, days, minutes, m_model.calendar());
        if (!delta)
            return std::nullopt;
        // Both ends shift by the same amount, so the event keeps its length.
        return std::pair{*delta, *delta};
    }
    const double seconds = minutes * 60.0;
    if (state.edge == Edge::Bottom)
        return std::pair{0.0, seconds};
    // The top edge stops a quarter hour before the end, as the bottom one does after the start.
    const double room = static_cast<double>(event.start.secsTo(event.end)) - AppModel::kMinimumLength;
    // An event already shorter than the minimum has negative room; raising it to 0 keeps its start
    // from moving later, while it can still move earlier.
    return std::pair{std::min(seconds, std::max(room, 0.0)), 0.0};
}

void TimeGridDrag::finish(const EventInfo& event, const TimeGridFrame& frame, int column, bool fine, bool copy)
{
    if (!m_state || m_state->eventID != event.id())
        return;
    State state = *m_state;
    // Cleared before the early return and the model calls, so the drag is over even when the drop
    // changes nothing.
    m_state.reset();
    // The key as held at release decides the step, not the one stored with the last move.
    state.fine = fine;
    const auto d = deltas(event, state, frame, column);
    if (!d || (d->first == 0 && d->second == 0))
        return;
    // Tested before recurrence, so copying one occurrence of a series never raises the span
    // question. A resize ignores the copy key.
    if (state.kind == Kind::Move && copy) {
        m_model.duplicate(event, d->first);
        return;
    }
    if (event.isRecurring) {
        m_model.setPendingShift(AppModel::ShiftRequest{event, d->first, d->second});
        return;
    }
    m_model.shift(event, d->first, d->second, EditSpan::ThisEvent);
}

std::optional<TimeGridDrag::Preview>
TimeGridDrag::preview(const DayLayout::Slot& slot, int column, const QRectF& rect, const TimeGridFrame& frame) const
{
    const EventInfo& e = slot.event;
    if (!drags(e))
        return std::nullopt;
    const State& s = *m_state;
    const double hourH = frame.hourHeight;
    const int minutes = TG::minuteDelta(s.dy, hourH, s.fine);
    const QString dash = AppLocale::rangeDash();
    Preview p{rect, {}};
    if (s.kind == Kind::Move) {
        const int days = TG::dayDelta(s.dx, frame.colW, column, static_cast<int>(frame.days.size()));
        const auto delta = TG::moveDelta(e, days, minutes, m_model.calendar());
        if (!delta)
            return std::nullopt;
        // One day and 30 minutes shift the block one column right and half an hour height down.
        p.rect.translate(frame.colW * days, minutes / 60.0 * hourH);
        const Instant start = e.start.addSecs(*delta);
        p.text = AppModel::timeLabel(start) + dash + AppModel::timeLabel(start.addSecs(e.start.secsTo(e.end)));
        return p;
    }
    const auto d = deltas(e, s, frame, column);
    if (!d)
        return std::nullopt;
    if (s.edge == Edge::Bottom) {
        p.rect.setHeight(TG::resizePreviewHeight(slot, minutes, hourH));
        // The bottom edge's delta comes unlimited from deltas, so the label applies the minimum
        // length itself.
        const Instant end = std::max(e.end.addSecs(d->second), e.start.addSecs(AppModel::kMinimumLength));
        p.text = AppModel::timeLabel(e.start) + dash + AppModel::timeLabel(end);
    } else {
        const double top = rect.top() + d->first / 3600.0 * hourH;
        p.rect.setTop(std::min(top, rect.bottom() - TG::kMinBlockHeight));
        p.text = AppModel::timeLabel(e.start.addSecs(d->first)) + dash + AppModel::timeLabel(e.end);
    }
    return p;
}
