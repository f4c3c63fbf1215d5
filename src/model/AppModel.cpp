/*
 * Builds the central state object and carries its change notices. Part of the state lives in
 * sub-models, the rest in plain members. A setter of a plain member compares, stores and emits its
 * own signal; a setter of a sub-model's field only passes the value on, and the sub-model's
 * changed() comes back, mostly through a forward() overload that emits one signal per flagged
 * field. The constructor wires this up, wraps the event source so that writes rebase the watcher,
 * and restores persisted choices. The calendar is derived from the settings and reaches the
 * sub-models through getters.
 */
#include "model/AppModel.h"

#include "core/TextScale.h"
#include "notices/ChangeWatcher.h"
#include "notices/WatchedSource.h"
#include "settings/AppDefaults.h"
#include "settings/HiddenStore.h"
#include "settings/PrefKeys.h"
#include "settings/UuidText.h"

#include <QDateTime>
#include <QPointer>
#include <QThread>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

/// Assigns and tells whether the value changed.
template <typename T> bool assign(T& field, const T& value)
{
    // An equal value leaves the field untouched and the setter silent. Otherwise the field is
    // stored before the caller emits, so slots already read the new value.
    if (field == value)
        return false;
    field = value;
    return true;
}

/// The Olson id of the zone the process runs in now, as ICU knows it.
QString currentZoneId()
{
    // createDefault() hands over ownership, hence the unique_ptr.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    // Both string types hold UTF-16, so the buffer is copied as it is; the length is passed
    // because the buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(id.getBuffer()), id.length());
}

} // namespace

AppModel::Clock AppModel::systemClock()
{
    return ::systemClock();
}

// The sub-models get getters instead of values, so they read the current calendar, events and
// settings at each use. Members are built in the order of their declaration: m_selection comes
// before m_loader, and m_sets before m_settings. A sub-model must therefore not call its getters
// while it is being constructed.
AppModel::AppModel(std::shared_ptr<EventSource> source,
                   QString setsPath,
                   Clock clock,
                   bool persistSelection,
                   bool seedSets,
                   PrefsStore* prefs,
                   WatcherFactory makeWatcher,
                   QObject* parent)
    : AppModelSignals(parent), m_navigation([this]() -> const AppCalendar& { return calendar(); }),
      m_selection(Selection::Context{[this]() -> const AppCalendar& { return calendar(); },
                                     [this]() -> const QList<EventInfo>& { return m_loader.events(); },
                                     [this]() -> const QList<AgendaDay>& { return m_loader.agendaDays(); }}),
      m_loader([this]() -> const AppCalendar& { return calendar(); }),
      m_sets(CalendarSets::Context{[this]() -> const AppSettings& { return m_settings; },
                                   [this]() -> const QList<CalInfo>& { return m_colors.shown(); }}),
      m_prefs(prefs ? prefs : &AppDefaults::store())
{
    // Hidden events are trimmed against the computer's own date, not the model's (possibly fixed) clock: their
    // expiry is about what this computer keeps, not about the day the model shows.
    m_hidden = HiddenStore::load(Instant::fromMs(QDateTime::currentMSecsSinceEpoch()), *m_prefs);

    // The model works through the wrapper, while the watcher gets the bare source. The source and
    // clock are passed as copies here, which is why the clock may be moved into m_clock only
    // further down.
    m_source = std::make_unique<WatchedSource>(source);
    if (makeWatcher)
        m_watcher = makeWatcher(source, clock);
    // The app's own writes must never come back as outside changes, so each one re-takes the baseline. The
    // action may outlive the watcher only in theory (the model owns both); the guard keeps it harmless.
    QPointer<AppModel> self(this);
    // The watcher is looked up when a write ends, not now: without a factory there is none, and
    // then nothing needs rebasing.
    m_source->setAfterWrite([self] {
        if (!self || !self->m_watcher)
            return;
        // The lambda takes no lock, so it relies on writes ending on the model's own thread; the
        // check exists in debug builds only.
        Q_ASSERT(QThread::currentThread() == self->thread());
        self->m_watcher->rebase();
    });

    m_setsPath = std::move(setsPath);
    m_clock = std::move(clock);
    m_persistSelection = persistSelection;
    m_seedSets = seedSets;

    // The first day shown is today by the computer's calendar; the app's calendar is not known before the
    // settings are read.
    const AppCalendar system;
    const Instant today = system.startOfDay(m_clock());
    m_navigation.setAnchor(today);
    m_navigation.setMiniMonth(system.startOfMonth(today));
    // Connected after the first anchor and mini month are set, so those two assignments raise no
    // signal of the model.
    connect(&m_navigation, &Navigation::changed, this, qOverload<Navigation::Fields>(&AppModel::forward));
    connect(&m_selection, &Selection::changed, this, qOverload<Selection::Fields>(&AppModel::forward));
    connect(&m_feedback, &Feedback::changed, this, &AppModel::flashChanged);
    connect(&m_loader, &RangeLoader::changed, this, qOverload<RangeLoader::Fields>(&AppModel::forward));
    // Access is tested when the signal arrives, since it may have changed after the loader was set
    // up.
    connect(&m_loader, &RangeLoader::readAheadDue, this, [this] {
        if (m_access == AccessState::Granted)
            m_loader.readAhead(this->source());
    });
    connect(&m_colors, &CalendarColors::changed, this, &AppModel::calendarsChanged);
    connect(&m_sets, &CalendarSets::changed, this, qOverload<CalendarSets::Fields>(&AppModel::forward));

    if (m_persistSelection) {
        PrefsStore& store = *m_prefs;
        if (const std::optional<QString> stored = store.string(PrefKeys::selectedSetID)) {
            // Goes through the full setter, so the id is also written back to the preferences and
            // reloadEvents() is called here, while the access state is still Unknown.
            setSelectedSetID(UuidText::read(*stored));
        }
        if (const std::optional<QString> stored = store.string(PrefKeys::viewMode)) {
            // A stored text that names no known mode leaves the navigation's initial mode in
            // place.
            if (const std::optional<ViewMode> mode = ViewModes::fromRaw(*stored))
                m_navigation.setViewMode(*mode);
        }
        // The theme is applied by the window layer from local(): the core has no appearance to set.
        m_local = LocalPrefs::load(*m_prefs);
    }
    // Runs without persistence too, then with the default preferences, because the factor is kept
    // outside the model and could hold an earlier value.
    TextScale::setFactor(LocalPrefs::scale(m_local.textSize));
}

// Defined here because the header only forward-declares WatchedSource and ChangeWatcher, and their
// unique_ptr members need the complete types to delete them.
AppModel::~AppModel() = default;

// Returns the wrapper, not the source given to the constructor, so that writes made through it
// rebase the watcher.
EventSource& AppModel::source() const
{
    return *m_source;
}

// Although const, this may replace the cached calendar. A returned reference should not be kept
// across a later call, because emplace() destroys the calendar it refers to.
const AppCalendar& AppModel::calendar() const
{
    // A stored weekday outside 1…7 (the file takes any integer) starts the week on Sunday, as the calendar
    // itself reads it; comparing the read value keeps the cache from being rebuilt on every call.
    const int stored = m_settings.prefs.weekStart;
    // A stored 2 stays 2, while 0 or 9 becomes 1.
    const int w = stored >= 1 && stored <= 7 ? stored : 1;
    // The zone is asked for again whenever the weekday matches, so a change of the time zone is
    // noticed without a signal.
    if (m_calendarCache && m_calendarCache->firstWeekday() == w && m_calendarCache->zoneId() == currentZoneId())
        return *m_calendarCache;
    m_calendarCache.emplace(w);
    return *m_calendarCache;
}

int AppModel::weekNumber(Instant date) const
{
    return calendar().weekOfYear(date);
}

// --- published fields ------------------------------------------------------------------------------------------

void AppModel::setAccess(AccessState access)
{
    if (assign(m_access, access))
        Q_EMIT accessChanged();
}

void AppModel::setEvents(const QList<EventInfo>& events)
{
    m_loader.setEvents(events);
}

void AppModel::setSettings(const AppSettings& settings)
{
    if (assign(m_settings, settings))
        Q_EMIT settingsChanged();
}

void AppModel::setSetsProblem(const std::optional<QString>& problem)
{
    if (assign(m_setsProblem, problem))
        Q_EMIT setsProblemChanged();
}

void AppModel::setSelectedSetID(const std::optional<QUuid>& id)
{
    // A copy, not a reference: the next line overwrites the value in m_sets, and the comparison
    // below needs the old one.
    const std::optional<QUuid> previous = selectedSetID();
    m_sets.setSelectedSetID(id);

    if (m_persistSelection) {
        PrefsStore& store = *m_prefs;
        // No selection is stored as a missing key, so the constructor then finds nothing to
        // restore.
        if (id)
            store.setValue(PrefKeys::selectedSetID, UuidText::write(*id));
        else
            store.remove(PrefKeys::selectedSetID);
    }
    if (previous != id)
        setBulkUndo(std::nullopt);
    // Also for the same set again: choosing a set is how the user asks to see it fresh.
    reloadEvents(false);
}

// One change can carry several flags, so each is tested on its own. The order of the tests is the
// order of the signals: the view mode is announced before the anchor.
void AppModel::forward(Navigation::Fields fields)
{
    if (fields & Navigation::Field::ViewMode)
        Q_EMIT viewModeChanged();
    if (fields & Navigation::Field::Anchor)
        Q_EMIT anchorChanged();
    if (fields & Navigation::Field::MiniMonth)
        Q_EMIT miniMonthChanged();
    if (fields & Navigation::Field::MonthScroll)
        Q_EMIT monthScrollChanged();
    if (fields & Navigation::Field::AgendaAnchor)
        Q_EMIT agendaAnchorChanged();
}

void AppModel::forward(Selection::Fields fields)
{
    if (fields & Selection::Field::PrimaryEvent)
        Q_EMIT selectedEventIDChanged();
    if (fields & Selection::Field::Extra)
        Q_EMIT extraSelectedChanged();
    if (fields & Selection::Field::TaskIDs)
        Q_EMIT selectedTaskIDsChanged();
    if (fields & Selection::Field::Day)
        Q_EMIT selectedDayChanged();
    if (fields & Selection::Field::DragDays)
        Q_EMIT dragDaysChanged();
}

// The loader reports what changed as one set of flags; the events are announced first and the
// search fields last.
void AppModel::forward(RangeLoader::Fields fields)
{
    if (fields & RangeLoader::Field::Events)
        Q_EMIT eventsChanged();
    if (fields & RangeLoader::Field::MiniDots)
        Q_EMIT miniDotsChanged();
    if (fields & RangeLoader::Field::AgendaDays)
        Q_EMIT agendaDaysChanged();
    if (fields & RangeLoader::Field::YearCounts)
        Q_EMIT yearCountsChanged();
    if (fields & RangeLoader::Field::SearchText)
        Q_EMIT searchTextChanged();
    if (fields & RangeLoader::Field::SearchResults)
        Q_EMIT searchResultsChanged();
    if (fields & RangeLoader::Field::SearchTruncated)
        Q_EMIT searchTruncatedChanged();
}

void AppModel::forward(CalendarSets::Fields fields)
{
    if (fields & CalendarSets::Field::SelectedSet)
        Q_EMIT selectedSetIDChanged();
    if (fields & CalendarSets::Field::BulkUndo)
        Q_EMIT bulkUndoChanged();
}

// Emits nothing itself: the signal comes from Navigation::changed through forward(), as for the
// other setters that only delegate.
void AppModel::setAnchor(Instant anchor)
{
    m_navigation.setAnchor(anchor);
}

void AppModel::setMonthScroll(int weeks)
{
    m_navigation.setMonthScroll(weeks);
}

void AppModel::setMiniMonth(Instant month)
{
    m_navigation.setMiniMonth(month);
}

void AppModel::setMiniDots(const QMap<Instant, QList<Color>>& dots)
{
    m_loader.setMiniDots(dots);
}

void AppModel::setYearCounts(const QMap<Instant, int>& counts)
{
    m_loader.setYearCounts(counts);
}

void AppModel::setAgendaDays(const QList<AgendaDay>& days)
{
    m_loader.setAgendaDays(days);
}

void AppModel::setInput(const QString& text)
{
    if (assign(m_input, text))
        Q_EMIT inputChanged();
}

void AppModel::setBulkUndo(const std::optional<BulkUndo>& undo)
{
    m_sets.setBulkUndo(undo);
}

// Feedback::changed is connected straight to flashChanged, without a forward() overload, as it
// carries no field flags that the model reads.
void AppModel::setFlash(const std::optional<Flash>& flash)
{
    m_feedback.show(flash);
}

// Assigning an equal event is silent; to announce the same event again, the field must first be
// set to none.
void AppModel::setEditingEvent(const std::optional<EventInfo>& event)
{
    if (assign(m_editingEvent, event))
        Q_EMIT editingEventChanged();
}

void AppModel::setNewEvent(const std::optional<NewEvent>& event)
{
    if (assign(m_newEvent, event))
        Q_EMIT newEventChanged();
}

void AppModel::setSelectedEventID(const std::optional<QString>& id)
{
    m_selection.setSelectedEventID(id);
}

void AppModel::setExtraSelected(const QSet<QString>& ids)
{
    m_selection.setExtraSelected(ids);
}

void AppModel::setSelectedTaskIDs(const QSet<QString>& ids)
{
    m_selection.setSelectedTaskIDs(ids);
}

void AppModel::setSelectedDay(std::optional<Instant> day)
{
    m_selection.setSelectedDay(day);
}

void AppModel::setAgendaAnchor(std::optional<Instant> day)
{
    m_navigation.setAgendaAnchor(day);
}

void AppModel::setDragDays(const std::optional<DayRange>& days)
{
    m_selection.setDragDays(days);
}

void AppModel::setSearchText(const QString& text)
{
    m_loader.setSearchText(text);
}

void AppModel::setSearchResults(const QList<EventInfo>& results)
{
    m_loader.setSearchResults(results);
}

void AppModel::setSearchTruncated(bool truncated)
{
    m_loader.setSearchTruncated(truncated);
}

void AppModel::setPendingDelete(const std::optional<EventInfo>& event)
{
    if (assign(m_pendingDelete, event))
        Q_EMIT pendingDeleteChanged();
}

// An empty list is not the same as none, so going from one to the other counts as a change. The
// single pending delete is a separate field and is not cleared here.
void AppModel::setPendingBulkDelete(const std::optional<QList<EventInfo>>& events)
{
    if (assign(m_pendingBulkDelete, events))
        Q_EMIT pendingBulkDeleteChanged();
}

// Changes only the copy in memory; nothing is written to the preferences here.
void AppModel::setHidden(const QMap<QString, double>& hidden)
{
    if (assign(m_hidden, hidden))
        Q_EMIT hiddenChanged();
}

void AppModel::setShowsHidden(bool shows)
{
    if (assign(m_showsHidden, shows))
        Q_EMIT showsHiddenChanged();
}

// The clipboard stamp has its own setter and is not touched here, so a caller that needs both to
// match must set both.
void AppModel::setClipboard(const std::optional<EventClipboard>& clipboard)
{
    if (assign(m_clipboard, clipboard))
        Q_EMIT clipboardChanged();
}

void AppModel::setAskingDate(bool asking)
{
    if (assign(m_askingDate, asking))
        Q_EMIT askingDateChanged();
}

void AppModel::setDayMove(const std::optional<DayMove>& move)
{
    if (assign(m_dayMove, move))
        Q_EMIT dayMoveChanged();
}

void AppModel::setPendingShift(const std::optional<ShiftRequest>& shift)
{
    if (assign(m_pendingShift, shift))
        Q_EMIT pendingShiftChanged();
}

// The draft's owner and its is-new flag have setters that emit nothing. Slots on this signal see
// them up to date only when they were set before the draft.
void AppModel::setRepeatDraft(const std::optional<EventDraft>& draft)
{
    if (assign(m_repeatDraft, draft))
        Q_EMIT repeatDraftChanged();
}
