/*
 * Precise deltas move the offset freely, and each full row of it is exchanged for a week step, so
 * the grid stays under the fingers while the model moves on. Wheel angles are gathered into whole
 * notches, each of which steps one week and animates the grid into place. Every step is paired
 * with an offset change of one row in the same direction as the step, which hides the jump in
 * content.
 */
#include "views/month/MonthScroller.h"

#include "events/DuplicateMerge.h"

#include <cmath>

bool MonthScroller::isSearching(const QString& searchText)
{
    return !trimmedTitle(searchText).isEmpty();
}

MonthScroller::MonthScroller(Deferred& snapTimer, Hooks hooks) : m_snapTimer(snapTimer), m_hooks(std::move(hooks)) {}

MonthScroller::~MonthScroller()
{
    m_snapTimer.cancel();
}

bool MonthScroller::takes(const Place& place) const
{
    if (!place.inMainWindow || place.sheetShown)
        return false;
    // The pane's left and top edges belong to it, its right and bottom edges to what lies beyond (the task
    // column on the right), as for any frame.
    if (place.x < m_frame.left() || place.x >= m_frame.right() || place.y < m_frame.top() ||
        place.y >= m_frame.bottom())
        return false;
    // The search results panel scrolls itself.
    if (place.searching && place.x >= m_frame.right() - 396 && place.x <= m_frame.right() - 16 &&
        place.y <= m_frame.top() + 470)
        return false;
    return true;
}

void MonthScroller::scroll(double dy, bool precise)
{
    if (dy == 0)
        return;
    if (precise) {
        m_offset += dy;
        // Rows of 1 or less are not folded; a height of 0 would never end these loops. With rows
        // of 100, an offset of 220 makes two steps back and leaves 20.
        if (m_rowH > 1) {
            while (m_offset >= m_rowH) {
                m_hooks.scrollMonth(-1);
                m_offset -= m_rowH;
            }
            while (m_offset <= -m_rowH) {
                m_hooks.scrollMonth(1);
                m_offset += m_rowH;
            }
        }
        m_snapTimer.start(kSnapDelayMs, [this] { snap(); });
        return;
    }
    const int step = dy > 0 ? -1 : 1;
    m_hooks.scrollMonth(step);
    // Starts the grid one row away, where the old weeks stood, so the animation slides it to rest.
    m_offset = m_rowH * step;
    m_hooks.animateToRest(kLineSeconds);
}

void MonthScroller::scrollAngle(double angleDelta)
{
    if (angleDelta == 0)
        return;
    if ((angleDelta > 0) != (m_angle > 0))
        m_angle = 0;
    m_angle += angleDelta;
    // An angle of 300 gives two notches and keeps 60 for the next event.
    while (std::abs(m_angle) >= kNotch) {
        const double notch = m_angle > 0 ? kNotch : -kNotch;
        m_angle -= notch;
        scroll(notch, false);
    }
}

void MonthScroller::snap()
{
    // At 60 of 100 the grid steps back a week and goes on from -40; at 50 or less it returns to
    // where it was.
    if (m_offset > 0.5 * m_rowH) {
        m_hooks.scrollMonth(-1);
        m_offset -= m_rowH;
    }
    if (m_offset < -0.5 * m_rowH) {
        m_hooks.scrollMonth(1);
        m_offset += m_rowH;
    }
    m_hooks.animateToRest(kSnapSeconds);
}

void MonthScroller::stop()
{
    m_snapTimer.cancel();
    m_offset = 0;
    m_angle = 0;
}
