// Period navigation, hidden events and the selection rules they share.

#include "model/AppModel.h"

#include "core/L.h"
#include "settings/HiddenStore.h"
#include "settings/PrefKeys.h"
#include "settings/PrefsStore.h"

bool AppModel::setViewMode(ViewMode mode)
{
    // An unchanged mode returns false before anything is reloaded. showDay and showMonth rely on
    // that result to know that they must reload themselves.
    if (mode == viewMode())
        return false;
    m_navigation.setViewMode(mode);
    // The agenda pin set by showFromAgenda ends with the view it was set in.
    m_navigation.setAgendaPin(std::nullopt);
    if (m_persistSelection)
        m_prefs->setValue(PrefKeys::viewMode, ViewModes::rawValue(mode));
    reloadEvents(false);
    // Must follow the mode change, because the selection is checked against the range the new view
    // shows.
    dropHiddenSelection();
    return true;
}

void AppModel::move(int n)
{
    m_navigation.move(n);
    // Only the period moved: the mini month, the agenda and the search load again only where their own days did.
    reloadEvents(true);
    dropHiddenSelection();
}

void AppModel::scrollMonth(int weeks)
{
    if (!m_navigation.scrollMonth(weeks))
        return;
    reloadEvents(true);
    dropHiddenSelection();
}

void AppModel::showDay(Instant date)
{
    // The anchor moves first so that the reload inside setViewMode already covers the new day.
    // When the Day view is already active, setViewMode does nothing and the branch below reloads
    // instead.
    setAnchor(calendar().startOfDay(date));
    if (!setViewMode(ViewMode::Day)) {
        reloadEvents(false);
        dropHiddenSelection();
    }
}

void AppModel::showMonth(Instant date)
{
    setAnchor(calendar().startOfDay(date));
    if (!setViewMode(ViewMode::Month)) {
        reloadEvents(false);
        dropHiddenSelection();
    }
}

void AppModel::goToday()
{
    setAnchor(calendar().startOfDay(m_clock()));
    setAgendaAnchor(std::nullopt);
    m_selection.selectDay(std::nullopt);
    reloadEvents(false);
}

// Selects a day and moves the shown period only if it has to. In a month view, picking another day
// of that month leaves the period alone and reloads just the agenda. In the Day view the anchor
// follows the pick, with a full reload, unless it is already on that day.
void AppModel::selectDay(Instant date)
{
    const Instant d = calendar().startOfDay(date);
    m_navigation.setAgendaPin(std::nullopt);
    setAgendaAnchor(d);
    m_selection.selectDay(d);
    if (!isShown(d) || viewMode() == ViewMode::Day) {
        if (anchor() != d) {
            setAnchor(d);
            reloadEvents(false);
            return;
        }
    }
    reloadAgenda();
}

void AppModel::deselectDay()
{
    setSelectedDay(std::nullopt);
    setAgendaAnchor(std::nullopt);
    m_navigation.setAgendaPin(std::nullopt);
    reloadAgenda();
}

void AppModel::showFromAgenda(const EventInfo& event, std::optional<Instant> day)
{
    const AppCalendar& cal = calendar();
    // Read before the anchor moves, then pinned below as the agenda's start.
    const Instant s = agendaStart();
    // Without a given day, an event already running when the agenda begins is shown on the
    // agenda's first day: with a start of 10 May, an event from 8 to 12 May gives 10 May, while
    // one starting 11 May gives 11 May.
    const Instant d = cal.startOfDay(day ? *day : std::max(s, event.start));
    if (!isShown(d))
        setAnchor(d);
    m_navigation.setAgendaPin(s);
    m_selection.show(event.id(), d);
    reloadEvents(false);
}

void AppModel::showSearchResult(const EventInfo& event)
{
    const Instant d = calendar().startOfDay(event.start);
    setAnchor(d);
    reloadEvents(false);
    m_selection.show(event.id(), d);
}

void AppModel::moveMini(int months)
{
    m_navigation.moveMini(months);
    reloadMiniDots();
}

std::optional<EventInfo> AppModel::selectedEvent() const
{
    return m_selection.selectedEvent();
}

QList<EventInfo> AppModel::selectedEvents() const
{
    return m_selection.selectedEvents();
}

bool AppModel::isSelected(const EventInfo& event) const
{
    return m_selection.isSelected(event);
}

Instant AppModel::dayToSelect(const EventInfo& event) const
{
    return m_selection.dayToSelect(event);
}

void AppModel::selectOnly(const EventInfo& event)
{
    m_selection.selectOnly(event);
}

void AppModel::toggleSelection(const EventInfo& event)
{
    m_selection.toggleSelection(event);
}

void AppModel::clearEventSelection()
{
    m_selection.clearEventSelection();
}

// Prefers the selected day, then today, each only if it is shown, and otherwise falls back to the
// anchor.
Instant AppModel::keyboardDay() const
{
    const std::optional<Instant> selected = selectedDay();
    if (selected && isShown(*selected))
        return *selected;
    const Instant today = calendar().startOfDay(m_clock());
    if (isShown(today))
        return today;
    return anchor();
}

bool AppModel::isHidden(const EventInfo& event) const
{
    return !m_hidden.isEmpty() && m_hidden.contains(HiddenStore::hideKey(event));
}

bool AppModel::isCutOut(const EventInfo& event) const
{
    return m_clipboard && m_clipboard->isCut && m_clipboard->contains(event);
}

bool AppModel::isDimmed(const EventInfo& event) const
{
    // The end counts as past: an event ending at 10:00 is dimmed from 10:00 on.
    if (m_settings.prefs.dimPast && event.end <= m_clock())
        return true;
    return isHidden(event) || isCutOut(event);
}

void AppModel::toggleHidden(const QList<EventInfo>& events)
{
    if (events.isEmpty())
        return;
    // Events are shown again only if all of them are hidden. With two of three hidden, the call
    // hides the third and keeps the other two hidden.
    const bool showAgain = !m_hidden.isEmpty() && std::all_of(events.cbegin(), events.cend(), [&](const EventInfo& e) {
        return m_hidden.contains(HiddenStore::hideKey(e));
    });
    QMap<QString, double> hidden = m_hidden;
    for (const EventInfo& e : events) {
        if (showAgain)
            hidden.remove(HiddenStore::hideKey(e));
        else
            hidden.insert(HiddenStore::hideKey(e), e.end.secs());
    }
    // The model takes the edited copy before the save, which writes from m_hidden.
    setHidden(hidden);
    HiddenStore::save(m_hidden, *m_prefs);
    const QString name =
        events.size() == 1 ? events.first().title : L(QStringLiteral("%@件の予定"), QString::number(events.size()));
    if (showAgain) {
        setFlash(Flash(Flash::Kind::Done, L(QStringLiteral("表示に戻しました: %@"), name)));
    } else {
        // While hidden events are shown, these stay on screen, so the selection can stay too.
        if (!m_showsHidden)
            clearEventSelection();
        setFlash(Flash(Flash::Kind::Done,
                       L(QStringLiteral("非表示にしました: %@（カレンダーからは削除していません。「表示」 → "
                                        "「非表示の予定も表示」（Ctrl+Shift+H）で表示できます）"),
                         name)));
    }
    reloadEvents(false);
}

void AppModel::toggleShowsHidden()
{
    setShowsHidden(!m_showsHidden);
    QString text;
    // The switch has already flipped here, so the texts describe the new state.
    if (m_showsHidden && !m_hidden.isEmpty())
        text = L(QStringLiteral("非表示の予定も薄く表示しています（右クリック → 「表示に戻す」で解除できます）"));
    else if (m_showsHidden)
        text = L(QStringLiteral("非表示の予定はありません"));
    else
        text = L(QStringLiteral("非表示の予定を表示しないようにしました"));
    setFlash(Flash(Flash::Kind::Done, text));
    reloadEvents(false);
    dropHiddenSelection();
}

void AppModel::dropHiddenSelection()
{
    if (!selectedEventID() && extraSelected().isEmpty())
        return;
    const TimeRange range = shownRange();
    m_selection.keepShown(
        [&](const EventInfo& e) {
            // An event must overlap the shown range, whose end is exclusive. For a week from 3 to
            // 10 May, one ending at 00:00 on 3 May or starting at 00:00 on 10 May is dropped.
            return e.start < range.end && e.end > range.start && (m_showsHidden || !isHidden(e));
        },
        viewMode() != ViewMode::Year);
}
