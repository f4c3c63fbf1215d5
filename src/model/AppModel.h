#pragma once

#include "core/AccessState.h"
#include "core/AppCalendar.h"
#include "core/Clock.h"
#include "core/Instant.h"
#include "core/Period.h"
#include "core/ViewMode.h"
#include "editing/EventClipboard.h"
#include "editing/Pasteboard.h"
#include "editing/UndoHistory.h"
#include "events/CalInfo.h"
#include "events/ColorPreset.h"
#include "events/EventInfo.h"
#include "events/EventSource.h"
#include "events/NewEvent.h"
#include "events/ParsedEvent.h"
#include "input/QuickInput.h"
#include "model/AgendaDay.h"
#include "model/CalendarColors.h"
#include "model/CalendarSets.h"
#include "model/Feedback.h"
#include "model/Flash.h"
#include "model/Navigation.h"
#include "model/RangeLoader.h"
#include "model/Selection.h"
#include "settings/AppSettings.h"
#include "settings/LocalPrefs.h"
#include "settings/SettingsTransfer.h"
#include "settings/TargetResult.h"
#include "tasks/TaskActionHost.h"
#include "tasks/TaskList.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class ChangeWatcher;
class GoogleCalendarBackend;
class PrefsStore;
class TaskWriter;
class TasksModel;
class WatchedSource;

/// The one observable object through which every view reads the app's state and every command changes it.
/// Lives on the main thread for the life of the process.
///
/// Every published field has a getter, a setter that notifies only on a real change, and a change signal
/// emitted after the change. `selectedSetID`, `selectedEventID`, `flash` and `anchor` run their reactions in
/// their setters after every assignment, also of an unchanged value.
class AppModel : public QObject, public TaskActionHost {
    Q_OBJECT

public:
    using Clock = ::Clock;
    /// Makes the change watcher over the unwrapped source and the model's clock.
    using WatcherFactory = std::function<std::unique_ptr<ChangeWatcher>(std::shared_ptr<EventSource>, Clock)>;

    /// The one-step undo of the last bulk change of a set's calendars.
    using BulkUndo = CalendarSets::BulkUndo;
    /// A pending move of an event by whole days.
    struct DayMove {
        EventInfo event;
        int days = 0;
        bool operator==(const DayMove&) const = default;
    };
    /// A pending time shift awaiting the user's choice; deltas in seconds.
    struct ShiftRequest {
        EventInfo event;
        double startDelta = 0;
        double endDelta = 0;
        bool operator==(const ShiftRequest&) const = default;
    };
    /// Events copied or cut by the user.
    using EventClipboard = ::EventClipboard;
    /// A closed range of days (both ends included).
    using DayRange = Selection::DayRange;
    /// One entry of the undo history (events, tasks, settings imports) and the undo of a settings import.
    using UndoAction = ::UndoAction;
    using SettingsUndo = ::SettingsUndo;
    using UndoEntry = UndoHistory::Entry;
    /// An account and its calendars, in display order.
    using CalendarGroup = CalendarSets::CalendarGroup;

    /// Opacity of the today tint of the time grid's column and the month grid's cell.
    static constexpr double todayTintOpacity = 0.1;
    /// Task lists of the reminders store go into a set's taskLists like any other.
    static constexpr bool separatesReminderLists = false;

    /// The computer's own clock, read at every call: what the shell passes outside automation mode.
    static Clock systemClock();

    /// Loads nothing from the source; start() does. `source` is wrapped so that every write re-takes the
    /// change watcher's baseline; the watcher is made by `makeWatcher` over the unwrapped source (none when
    /// no factory is given). With `persistSelection` the selected set, view mode and per-computer preferences
    /// are restored from and stored in the preferences store. `prefs` is that store (AppDefaults::store()
    /// when none is given); it must outlive the model.
    AppModel(std::shared_ptr<EventSource> source,
             QString setsPath,
             Clock clock,
             bool persistSelection = true,
             bool seedSets = true,
             PrefsStore* prefs = nullptr,
             WatcherFactory makeWatcher = {},
             QObject* parent = nullptr);
    ~AppModel() override;

    // --- published fields ---------------------------------------------------------------------------------

    AccessState access() const { return m_access; }
    void setAccess(AccessState access);
    const QList<CalInfo>& calendars() const { return m_colors.shown(); }
    const QList<EventInfo>& events() const { return m_loader.events(); }
    void setEvents(const QList<EventInfo>& events);
    const AppSettings& settings() const { return m_settings; }
    const std::optional<QString>& setsProblem() const { return m_setsProblem; }
    const std::optional<QUuid>& selectedSetID() const { return m_sets.selectedSetID(); }
    /// Stores the selection (when persisted), drops the bulk undo when the set changes, and reloads the
    /// visible range, also when the value is unchanged.
    void setSelectedSetID(const std::optional<QUuid>& id);
    ViewMode viewMode() const { return m_navigation.viewMode(); }
    Instant anchor() const { return m_navigation.anchor(); }
    /// Moves the period's anchor: the mini month follows it, the grid scroll and the agenda pin reset.
    /// Reloads nothing; the caller reloads afterwards.
    void setAnchor(Instant anchor);
    std::optional<Instant> agendaPin() const { return m_navigation.agendaPin(); }
    void setAgendaPin(std::optional<Instant> pin) { m_navigation.setAgendaPin(pin); }
    int monthScroll() const { return m_navigation.monthScroll(); }
    void setMonthScroll(int weeks);
    Instant miniMonth() const { return m_navigation.miniMonth(); }
    void setMiniMonth(Instant month);
    const QMap<Instant, QList<Color>>& miniDots() const { return m_loader.miniDots(); }
    void setMiniDots(const QMap<Instant, QList<Color>>& dots);
    const QMap<Instant, int>& yearCounts() const { return m_loader.yearCounts(); }
    void setYearCounts(const QMap<Instant, int>& counts);
    const QList<AgendaDay>& agendaDays() const { return m_loader.agendaDays(); }
    void setAgendaDays(const QList<AgendaDay>& days);
    const QString& input() const { return m_input; }
    void setInput(const QString& text);
    const std::optional<BulkUndo>& bulkUndo() const { return m_sets.bulkUndo(); }
    const std::optional<Flash>& flash() const { return m_feedback.flash(); }
    /// Shows (or clears) the result line and schedules its clearing, also for an equal value.
    void setFlash(const std::optional<Flash>& flash);
    const std::optional<EventInfo>& editingEvent() const { return m_editingEvent; }
    void setEditingEvent(const std::optional<EventInfo>& event);
    const std::optional<NewEvent>& newEvent() const { return m_newEvent; }
    void setNewEvent(const std::optional<NewEvent>& event);
    const std::optional<QString>& selectedEventID() const { return m_selection.selectedEventID(); }
    /// Selecting an event ends a task selection.
    void setSelectedEventID(const std::optional<QString>& id);
    const QSet<QString>& extraSelected() const { return m_selection.extraSelected(); }
    void setExtraSelected(const QSet<QString>& ids);
    const QSet<QString>& selectedTaskIDs() const { return m_selection.selectedTaskIDs(); }
    void setSelectedTaskIDs(const QSet<QString>& ids);
    const std::optional<QString>& taskSelectionAnchor() const { return m_selection.taskSelectionAnchor(); }
    void setTaskSelectionAnchor(const std::optional<QString>& id) { m_selection.setTaskSelectionAnchor(id); }
    std::optional<Instant> selectedDay() const { return m_selection.selectedDay(); }
    void setSelectedDay(std::optional<Instant> day);
    std::optional<Instant> agendaAnchor() const { return m_navigation.agendaAnchor(); }
    void setAgendaAnchor(std::optional<Instant> day);
    const std::optional<DayRange>& dragDays() const { return m_selection.dragDays(); }
    void setDragDays(const std::optional<DayRange>& days);
    const QString& searchText() const { return m_loader.searchText(); }
    void setSearchText(const QString& text);
    const QList<EventInfo>& searchResults() const { return m_loader.searchResults(); }
    void setSearchResults(const QList<EventInfo>& results);
    bool searchTruncated() const { return m_loader.searchTruncated(); }
    void setSearchTruncated(bool truncated);
    const std::optional<EventInfo>& pendingDelete() const { return m_pendingDelete; }
    void setPendingDelete(const std::optional<EventInfo>& event);
    const std::optional<QList<EventInfo>>& pendingBulkDelete() const { return m_pendingBulkDelete; }
    void setPendingBulkDelete(const std::optional<QList<EventInfo>>& events);
    const QMap<QString, double>& hidden() const { return m_hidden; }
    void setHidden(const QMap<QString, double>& hidden);
    bool showsHidden() const { return m_showsHidden; }
    void setShowsHidden(bool shows);
    /// The text scale follows it at once; the theme is the window layer's to apply, on localChanged().
    const LocalPrefs& local() const { return m_local; }
    const std::optional<EventClipboard>& clipboard() const { return m_clipboard; }
    void setClipboard(const std::optional<EventClipboard>& clipboard);
    bool askingDate() const { return m_askingDate; }
    void setAskingDate(bool asking);
    const std::optional<DayMove>& dayMove() const { return m_dayMove; }
    void setDayMove(const std::optional<DayMove>& move);
    const std::optional<ShiftRequest>& pendingShift() const { return m_pendingShift; }
    void setPendingShift(const std::optional<ShiftRequest>& shift);
    const std::optional<EventDraft>& repeatDraft() const { return m_repeatDraft; }
    void setRepeatDraft(const std::optional<EventDraft>& draft);

    // --- the sub-models the fields above live in ---------------------------------------------------------

    /// View mode, anchor, month scroll, mini month and the agenda's pin and anchor.
    Navigation& navigation() { return m_navigation; }
    const Navigation& navigation() const { return m_navigation; }
    /// The selected events, day, tasks and dragged days, with the click rules.
    Selection& selection() { return m_selection; }
    const Selection& selection() const { return m_selection; }
    /// The chosen set, the bulk undo and the rules of sets and order.
    const CalendarSets& calendarSets() const { return m_sets; }
    /// The store's calendars and their shown colours.
    const CalendarColors& calendarColors() const { return m_colors; }
    /// The loaded events, dots, agenda, year counts and search.
    const RangeLoader& loader() const { return m_loader; }
    /// The result line.
    Feedback& feedback() { return m_feedback; }
    const Feedback& feedback() const { return m_feedback; }

    // --- unpublished state --------------------------------------------------------------------------------

    const QList<CalInfo>& rawCalendars() const { return m_colors.raw(); }
    /// The undo history: oldest first, at most 50 entries each.
    const QList<UndoEntry>& undoStack() const { return m_history.undoStack(); }
    const QList<UndoAction>& redoStack() const { return m_history.redoStack(); }
    int undoGeneration() const { return m_history.generation(); }
    /// The wrapped source: every read and write of events goes through it.
    EventSource& source() const;
    WatchedSource& watchedSource() const { return *m_source; }
    /// None when the model was made without a watcher factory.
    ChangeWatcher* watcher() const { return m_watcher.get(); }
    const QString& setsPath() const { return m_setsPath; }
    const Clock& clock() const { return m_clock; }
    bool persistSelection() const { return m_persistSelection; }
    bool seedSets() const { return m_seedSets; }
    /// The preferences store of this computer that the model reads and writes.
    PrefsStore& prefsStore() const { return *m_prefs; }
    std::optional<Instant> miniDotsStart() const { return m_loader.miniDotsStart(); }
    std::optional<Instant> agendaLoadedStart() const { return m_loader.agendaLoadedStart(); }
    int yearLoadToken() const { return m_loader.token(); }
    /// Not owned: the task model outlives every call, or is cleared with setTaskWriter({}) before it goes.
    std::weak_ptr<TaskWriter> taskWriter() const { return m_taskWriter; }
    void setTaskWriter(std::weak_ptr<TaskWriter> writer) { m_taskWriter = std::move(writer); }
    int clipboardStamp() const { return m_clipboardStamp; }
    void setClipboardStamp(int stamp) { m_clipboardStamp = stamp; }
    /// The desktop's clipboard (its change count and plain-text writing); none without a window layer.
    Pasteboard* pasteboard() const { return m_pasteboard.get(); }
    void setPasteboard(std::shared_ptr<Pasteboard> pasteboard) { m_pasteboard = std::move(pasteboard); }
    std::optional<Instant> lastTickDay() const { return m_lastTickDay; }
    void setLastTickDay(std::optional<Instant> day) { m_lastTickDay = day; }
    const std::optional<QUuid>& repeatDraftOwner() const { return m_repeatDraftOwner; }
    void setRepeatDraftOwner(const std::optional<QUuid>& owner) { m_repeatDraftOwner = owner; }
    bool repeatDraftIsNew() const { return m_repeatDraftIsNew; }
    void setRepeatDraftIsNew(bool isNew) { m_repeatDraftIsNew = isNew; }
    /// How the system store forgets what it read before access was granted; the shell sets it for the system
    /// store's source (its reset()). Called after a newly granted access, never by start().
    void setStoreReset(std::function<void()> reset) { m_storeReset = std::move(reset); }
    /// The task store's part of the one-time seeding: none while reminders are not usable (the seeding is tried
    /// again at the next call); otherwise the title of the store's default task list, when it names one.
    using TaskListSeed = std::function<std::optional<std::optional<QString>>()>;
    void setTaskListSeed(TaskListSeed seed) { m_taskListSeed = std::move(seed); }
    /// The hosted-calendar interface; this edition has none.
    GoogleCalendarBackend* google() const { return nullptr; }

    // --- derived values -----------------------------------------------------------------------------------

    const QList<CalendarSet>& sets() const { return m_settings.sets; }
    const Prefs& prefs() const { return m_settings.prefs; }
    /// The app's calendar: the week starts on the shared preference's weekday, 4 days make the first week.
    /// Rebuilt when the week start or the process's time zone changed since the last read.
    const AppCalendar& calendar() const;
    int weekNumber(Instant date) const;

    // --- start-up and full reload ------------------------------------------------------------------------

    /// Learns the access state (asking the user when `ask`), then reloads everything.
    void start(bool ask);
    void requestCalendarAccess();
    /// Settings file, access, calendars with their colours, one-time seeding, the change watcher, events.
    void reloadAll();
    /// Recomputes the shown calendar colours from the store's colours and the colour settings.
    void recolor();
    /// At most once per computer: the hint that sets can be imported from the other calendar application.
    void seedIfNeeded();
    /// At most once per computer each: the store's default calendar (and task list) become the global
    /// defaults for new items.
    void seedDefaultTargetsIfNeeded();

    // --- settings -------------------------------------------------------------------------------------------

    /// Reads the settings file into `settings` and `setsProblem`; drops a selected set that is gone.
    void loadSets();
    /// Re-reads the file, applies `change` and writes when the result differs. False while the file has a
    /// problem or when the write failed; true when the file holds the changed settings.
    bool commitSettings(const std::function<void(AppSettings&)>& change);
    void setPrefs(const std::function<void(Prefs&)>& edit);
    void setGlobalDefaults(const std::optional<CalendarRef>& calendar, const std::optional<QString>& taskList);
    void setLocal(const std::function<void(LocalPrefs&)>& edit);

    // --- calendar colours -----------------------------------------------------------------------------------

    ColorPreset colorPreset() const;
    /// The colour the colour sheet offers as the calendar's own: the store's colour through the preset.
    Color baseColor(const CalInfo& cal) const;
    /// The distinct store colours of the calendars, in calendar order.
    QList<Color> sampleColors() const;
    void setCalendarColor(const CalendarRef& ref, const std::optional<QString>& hex);
    void setColorPreset(ColorPreset preset);

    // --- calendar sets --------------------------------------------------------------------------------------

    std::optional<CalendarSet> selectedSet() const;
    QSet<QString> visibleCalendarIDs() const;
    bool isVisible(const CalInfo& cal) const;
    void toggle(const CalInfo& cal, const std::optional<QUuid>& setID = std::nullopt);
    void setCalendars(const QList<CalInfo>& cals, bool on, const std::optional<QUuid>& setID, const QString& scope);
    void undoBulk();
    /// Task lists are named by title in the sets; a list's title is all these operations read of it.
    void toggleTaskList(const QString& listTitle, const std::optional<QUuid>& setID = std::nullopt);
    bool showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set = std::nullopt) const;
    struct NewSetLists {
        QStringList taskLists;
        std::optional<QStringList> reminderLists;
    };
    NewSetLists taskListsForNewSet(const QStringList& listTitles) const;
    QUuid addSet(const QString& name,
                 const std::optional<CalendarRef>& defaultCalendar,
                 const std::optional<QString>& defaultTaskList,
                 const QStringList& taskLists,
                 const std::optional<QStringList>& reminderLists);
    void renameSet(const QUuid& id, const QString& name);
    void
    setSetDefaults(const QUuid& id, const std::optional<CalendarRef>& calendar, const std::optional<QString>& taskList);
    void deleteSet(const QUuid& id);
    /// 0 shows all calendars, n the n-th set; out of range changes nothing.
    void selectSet(int index);

    // --- calendar order -------------------------------------------------------------------------------------

    QList<CalInfo> ordered(const QList<CalInfo>& cals) const;
    /// Groups by account: accounts ranked by `order`, unlisted ones last by title; calendars keep their order.
    static QList<CalendarGroup> grouped(const QList<CalInfo>& cals, const QStringList& order);
    QList<CalendarGroup> groupedCalendars(const QList<CalInfo>& cals) const;
    void moveCalendar(const QString& key, const CalendarRef& before);
    void moveCalendarToEndOf(const QString& key, const QString& account);
    void moveSource(const QString& account, const std::optional<QString>& before);
    void moveCalendars(const QString& account, const QSet<int>& offsets, int destination);
    void moveSources(const QSet<int>& offsets, int destination);

    // --- visible range and titles ---------------------------------------------------------------------------

    /// The period worked out from the navigation state; valid until the state or the calendar changes.
    Period period() const;
    Instant weekStart() const;
    Instant monthStart(Instant date) const;
    Instant quarterStart(Instant date) const;
    Instant yearStart(Instant date) const;
    TimeRange gridPeriod() const;
    Instant monthGridStart() const;
    int gridWeeks() const;
    TimeRange visibleRange() const;
    TimeRange shownRange() const;
    QList<Instant> days() const;
    QList<Instant> monthDays() const;
    QList<Instant> monthDaysWithMargin() const;
    QList<Instant> yearMonths() const;
    bool isShown(Instant date) const;
    bool isInGridPeriod(Instant date) const;
    QString periodTitle() const;

    // --- loading ------------------------------------------------------------------------------------------

    /// The only path by which the loaded events change: the events of the visible range in the visible
    /// calendars, then the mini-month dots, the agenda, the year counts and (unless only the month grid
    /// scrolled) the search results. The year view loads on a background thread outside automation mode.
    void reloadEvents(bool rangeOnly = false);
    /// The events to show from a range: hidden ones left out unless shown, all-day duplicates merged when
    /// the preference asks for it.
    QList<EventInfo> loadEvents(Instant from, Instant to, const QSet<QString>& calendarIDs) const;
    /// Whether the year view loads on a background thread: always, except in automation mode without
    /// PLENNA_REAL "1". Fixed at first use.
    static bool asyncYearLoad();
    /// Each calendar's position in the calendar order.
    QHash<QString, int> calendarRank() const;
    QSet<QString> readOnlyCalendarIDs() const;

    // --- agenda, mini month and year counts ---------------------------------------------------------------

    /// The days the agenda covers.
    static constexpr int agendaDayCount = RangeLoader::agendaDayCount;
    /// The 42 days of the mini month, from the week start of `miniMonth`.
    QList<Instant> miniDays() const;
    /// The agenda's first day: the pin, else the selected day while shown, else today while shown, else the
    /// first shown day.
    Instant agendaStart() const;
    void reloadMiniDots();
    void reloadAgenda();
    void reloadYearCounts();

    // --- search -------------------------------------------------------------------------------------------

    /// Finds the events of `searchText` from one year back to two years ahead, in every calendar or in those
    /// the "/" words name; at most 100, earliest first.
    void runSearch();

    // --- clock ticks and display helpers ------------------------------------------------------------------

    /// A new day reloads the visible range; otherwise everything drawn from the current time is redrawn.
    void minuteTick();
    /// The display colour of the event's calendar; gray when the calendar is gone.
    Color color(const EventInfo& event) const;
    /// "MM/dd（E）" in the year of `now`, else "yyyy/MM/dd（E）".
    static QString dayLabel(Instant date, Instant now, const AppCalendar& calendar);

    // --- hidden events ------------------------------------------------------------------------------------

    bool isHidden(const EventInfo& event) const;
    /// The event lies in a cut (not copied) clipboard.
    bool isCutOut(const EventInfo& event) const;
    /// Views draw it faded: past (when the preference dims past events), hidden, or cut out.
    bool isDimmed(const EventInfo& event) const;
    /// Hides the events, or shows them again when all of them are hidden; reports a result line.
    void toggleHidden(const QList<EventInfo>& events);
    void toggleShowsHidden();
    /// Removes from the selection what the shown period no longer shows.
    void dropHiddenSelection();

    // --- selection ----------------------------------------------------------------------------------------

    /// The primary selected event among the loaded events, then among the agenda's.
    std::optional<EventInfo> selectedEvent() const;
    /// The primary first, then the further selected events that are loaded, each once.
    QList<EventInfo> selectedEvents() const;
    bool isSelected(const EventInfo& event) const;
    /// The day that selecting the event selects (the selected day when it lies within the event).
    Instant dayToSelect(const EventInfo& event) const;
    void selectOnly(const EventInfo& event);
    /// A Shift or Ctrl click: adds the event to the selection or takes it out.
    void toggleSelection(const EventInfo& event);
    void clearEventSelection();
    /// The day keyboard commands act on: the selected day when shown, else today when shown, else the anchor.
    Instant keyboardDay() const;

    // --- period navigation --------------------------------------------------------------------------------

    /// Switches the mode (stored when the selection persists) and reloads; false when it was the mode already.
    bool setViewMode(ViewMode mode);
    /// Moves n periods (n < 0 goes back).
    void move(int n);
    /// Scrolls the month or quarter grid by whole weeks; the period follows the grid's middle.
    void scrollMonth(int weeks);
    void showDay(Instant date);
    void showMonth(Instant date);
    void goToday();
    void selectDay(Instant date);
    void deselectDay();
    void showFromAgenda(const EventInfo& event, std::optional<Instant> day = std::nullopt);
    void showSearchResult(const EventInfo& event);
    void moveMini(int months);

    // --- templates ----------------------------------------------------------------------------------------

    const QList<EventTemplate>& templates() const { return m_settings.templates; }
    /// Stores a template made from the event unless an equal one exists; reports a result line.
    void addTemplate(const EventInfo& event);
    void removeTemplate(const QUuid& id);
    void updateTemplate(const EventTemplate& updated);
    /// Opens the new-event editor on a draft made from the template on the keyboard day.
    void beginNew(const EventTemplate& tmpl);
    /// Where a new event goes: the selected set's default calendar, else the global one.
    TargetResult target() const;

    // --- quick input (computed from `input` at every read) --------------------------------------------------

    using TaskLine = QuickInput::TaskLine;
    using InputTarget = QuickInput::Target;
    /// The line without its "/" word, parsed; none for an empty line.
    std::optional<ParsedEvent> parsed() const;
    /// The line as a task line; none when it does not start with a task word.
    std::optional<TaskLine> inputTask() const;
    static QString inputTaskDueLabel(const TaskLine& task);
    /// "MM/dd（E）" and "H:mm"; the calendar is not read.
    static QString dayLabel(Instant date, const AppCalendar& calendar);
    static QString timeLabel(Instant time);
    /// The calendar the line would be added to, or the problem that stops it.
    InputTarget inputTarget() const;
    /// The loaded calendar that `target` chooses.
    std::optional<CalInfo> targetCalendar() const;
    TargetResult taskTarget(const QList<TaskList>& lists) const;
    QList<TaskList> visibleTaskLists(const QList<TaskList>& lists) const;
    QList<TaskItem> datedTasks(const QList<TaskList>& lists) const;
    /// Timed and due today or later: drawn at its time in the time grid.
    bool showsInTimeGrid(const TaskItem& task) const;
    /// Adds the line as an event (undoable) with one result line; an empty line does nothing.
    void submit();
    /// Adds a task line to the task list the defaults choose, through the task model; its done line has no undo key
    /// (the task side keeps its own). The same line again while its add runs is ignored, and the input is emptied
    /// afterwards only when it still holds the line that was added.
    void submitTask(TasksModel& tasks);
    static QString describe(const ParsedEvent& parsed, const AppCalendar& calendar);
    /// The user's text of a failure.
    static QString describeError(const std::exception& error);

    // --- saving, creating and deleting events -----------------------------------------------------------------

    /// A save the source refused, with what the user had typed, so the editor can open on it again.
    struct RejectedSave {
        EventInfo event;
        EventDraft draft;
        EditSpan span = EditSpan::ThisEvent;
    };
    /// Writes the draft over the occurrence for the span; an unchanged draft writes nothing. False when the source
    /// refused it (the draft is kept in `rejectedSave`).
    bool save(const EventInfo& event, const EventDraft& draft, EditSpan span, const QString& verb = {});
    const std::optional<RejectedSave>& rejectedSave() const { return m_rejectedSave; }
    bool create(const EventDraft& draft);
    /// Deletes the occurrence (with the span); another selected event becomes the primary one.
    bool deleteEvent(const EventInfo& event, EditSpan span);
    /// Deletes each occurrence alone, as one undoable change.
    void deleteMany(const QList<EventInfo>& events);
    /// Puts a writable event up for the delete question; refuses any other with a line.
    void requestDelete(const EventInfo& event);
    /// False only when nothing is selected.
    bool requestDeleteSelected();
    bool isWritable(const EventInfo& event) const;
    /// The title of the event's calendar; "カレンダー" when it is gone.
    QString calendarName(const EventInfo& event) const;

    // --- new events from gestures ----------------------------------------------------------------------------

    static constexpr const char* dragPreviewID = "plenna-drag-preview";
    /// Opens the editor on a new event at that time, or on that whole day.
    void beginNew(Instant at, bool allDay);
    /// Records the days of a day drag (in either order); an equal range publishes nothing.
    void dragDays(Instant from, Instant to);
    /// Ends a day drag; over two or more days the editor opens on an all-day event across them.
    void finishDragDays();
    /// Opens the editor on the minutes dragged out on the day (in either order).
    void beginNew(Instant date, int fromMinute, int toMinute);
    /// The ghost of a day drag.
    std::optional<EventInfo> dragPreview() const;

    // --- moving, shifting, duplicating and copying events ---------------------------------------------------

    static constexpr const char* movePreviewID = "plenna-move-preview";
    static constexpr const char* repeatPreviewID = "plenna-repeat-preview";
    /// An event stays at least this long (seconds) when resized.
    static constexpr qint64 kMinimumLength = 900;
    enum class CopyKind { Paste, Duplicate };
    /// A source occurrence and the draft of its copy.
    using CopyPair = std::pair<EventInfo, EventDraft>;
    /// Whether the key that turns a day drag into a copy is held; none: never.
    void setCopyModifier(std::function<bool()> held) { m_copyModifier = std::move(held); }
    /// Records the whole days between the drag's start and the day under the pointer.
    void dragMove(const EventInfo& event, Instant from, Instant to);
    /// Ends a day drag: moves the event (asks for the span of a series), or copies it with the copy key held.
    void finishDragMove();
    bool isMoving(const EventInfo& event) const;
    std::optional<EventInfo> movePreview() const;
    /// Where the repeat rule being edited puts the event within the loaded range; at most 500.
    QList<EventInfo> repeatPreview() const;
    /// The day-drag ghost, the move ghost, then the repeat ghosts.
    QList<EventInfo> ghostEvents() const;
    /// A move or repeat ghost (not the day-drag ghost).
    static bool isGhost(const EventInfo& event);
    /// Moves start and end by seconds; a resize keeps the event at least 15 minutes long.
    bool shift(const EventInfo& event, double startBy, double endBy, EditSpan span);
    /// A single-event copy moved by seconds, in a writable calendar.
    void duplicate(const EventInfo& event, double startBy);
    /// Creates the copies with one result line and one undo entry.
    void createCopies(const QList<CopyPair>& pairs, CopyKind kind);
    /// Bulk moves leave series and read-only events alone and cannot be undone.
    void shiftMany(const QList<EventInfo>& events, const std::function<double(const EventInfo&)>& delta);
    void shiftMany(const QList<EventInfo>& events, double seconds);
    void shiftManyDays(const QList<EventInfo>& events, int days);
    void moveToCalendar(const EventInfo& event, const QString& calendarID);
    void moveManyToCalendar(const QList<EventInfo>& events, const QString& calendarID);
    /// No calendar is written through a hosted-calendar service in this edition.
    bool isGoogle(const QString& calendarID) const
    {
        Q_UNUSED(calendarID);
        return false;
    }

    // --- keyboard commands on the selection ------------------------------------------------------------------

    /// The loaded events within the shown range; none in the year view.
    QList<EventInfo> shownEvents() const;
    /// Selects the next (+1) or previous (−1) shown event, wrapping around.
    void selectEvent(int step);
    void moveSelectedDay(int days);
    /// Opens the selected event, or starts a new one.
    void openSelected();
    void beginNewFromKeyboard();
    /// The selected event when it may be changed; otherwise reports why (with `verb`) and gives none.
    std::optional<EventInfo> editableSelection(const QString& verb);
    void duplicateSelected();
    /// Several events move by the same days and minutes each; one event asks for the span of a series.
    void nudgeSelected(int days, int minutes);
    /// Silent below 15 minutes.
    void resizeSelected(int minutes);
    /// Selects the loaded occurrence of the event that starts at `start`.
    void reselect(const QString& eventID, Instant start);
    void bumpTextSize(int step);

    // --- clipboard and plain-text copies ---------------------------------------------------------------------

    void copySelected(bool cut);
    void copy(const QList<EventInfo>& events, bool cut);
    /// The clipboard holds events and nothing else was copied since.
    bool canPasteEvents() const;
    /// Pastes the clipboard onto the keyboard day by whole days.
    void pasteEvent();
    /// The plain text of the day's events.
    QString dayText(Instant date) const;
    /// Puts the keyboard day's text, or its week's, on the desktop's clipboard.
    void copyAsText(bool week);

    // --- go to a date or another occurrence ------------------------------------------------------------------

    /// The day a typed date names (read as the quick input reads it); none for an empty text or no date.
    std::optional<Instant> dateOfText(const QString& text) const;
    /// The go-to-date sheet's preview line for its text and the day picked on its grid.
    struct DatePreview {
        QString text;
        bool isProblem = false;
    };
    DatePreview goToDatePreview(const QString& text, Instant picked) const;
    /// Selects the day a typed date names; false when it names none.
    bool goToDate(const QString& text);
    /// Shows the previous (−1) or next (+1) occurrence of the selected repeating event within a year.
    void goToOccurrence(int step);

    // --- undo and redo --------------------------------------------------------------------------------------

    /// What every undoable command does: records its entry (emptying the redo stack) and returns the key for
    /// its result line's undo button.
    QString pushUndo(const UndoAction& action);
    /// What a command that cannot be undone does: both stacks go.
    void clearUndo();
    /// Undoes the entry with that key and shows the result line; an unknown key does nothing.
    void undo(const QString& key);
    /// Undoes the newest entry; nothing when there is none.
    void undoLast();
    /// Redoes the newest undone entry; nothing when there is none.
    void redoLast();
    bool canUndo() const { return !m_history.undoStack().isEmpty(); }
    bool canRedo() const { return !m_history.redoStack().isEmpty(); }
    /// Runs a task change and, when it worked, records it with a done line (or the run's failure line) carrying
    /// the entry's key; a failure shows "タスクを変更できませんでした: %@" and records nothing.
    void runTaskChange(const QString& text, TaskChangeOp op) override;
    /// What task actions read of the model: the task writer, the model's calendar and its day labels, and the
    /// task selection that batch actions empty.
    std::shared_ptr<TaskWriter> connectedTaskWriter() const override;
    AppCalendar taskCalendar() const override;
    QString taskDayLabel(Instant day) const override;
    void clearTaskSelection() override;

    // --- settings export and import -------------------------------------------------------------------------

    /// Writes the export of the settings and preferences in use to the file, atomically; shows and returns the
    /// result line.
    Flash exportSettings(const QString& path);
    /// Replaces the settings and this computer's preferences with an imported file's, as one undoable change;
    /// shows and returns the result line.
    Flash importSettings(const SettingsTransfer::Imported& imported);
    /// Writes the settings to the settings file unconditionally and puts them in place; throws a UserError, having
    /// changed nothing, when the write fails.
    void replaceSettings(const AppSettings& settings);

Q_SIGNALS:
    /// Either stack of the undo history changed.
    void undoHistoryChanged();
    void accessChanged();
    void calendarsChanged();
    void eventsChanged();
    void settingsChanged();
    void setsProblemChanged();
    void selectedSetIDChanged();
    void viewModeChanged();
    void anchorChanged();
    void monthScrollChanged();
    void miniMonthChanged();
    void miniDotsChanged();
    void yearCountsChanged();
    void agendaDaysChanged();
    void inputChanged();
    void bulkUndoChanged();
    void flashChanged();
    void editingEventChanged();
    void newEventChanged();
    void selectedEventIDChanged();
    void extraSelectedChanged();
    void selectedTaskIDsChanged();
    void selectedDayChanged();
    void agendaAnchorChanged();
    void dragDaysChanged();
    void searchTextChanged();
    void searchResultsChanged();
    void searchTruncatedChanged();
    void pendingDeleteChanged();
    void pendingBulkDeleteChanged();
    void hiddenChanged();
    void showsHiddenChanged();
    void localChanged();
    void clipboardChanged();
    void askingDateChanged();
    void dayMoveChanged();
    void pendingShiftChanged();
    void repeatDraftChanged();
    /// The whole model may look different (the minute tick fires it).
    void willChange();

private:
    ParsedEvent parseLine(const QString& text) const;
    /// "MM/dd（E） H:mm〜H:mm", or the day alone (with "終日" when asked) for an all-day event.
    static QString whenText(Instant start, Instant end, bool isAllDay, bool allDayWord);
    void dropFromClipboard(const EventInfo& event);
    struct BulkMove {
        QStringList moved;
        int unchanged = 0;
    };
    /// Writes each changed draft (none: the event is passed over) as this occurrence only.
    BulkMove moveEach(const QList<EventInfo>& events,
                      const std::function<std::optional<EventDraft>(const EventInfo&)>& change);
    void selectMoved(const QStringList& moved);
    static QString unchangedNote(int unchanged);
    /// The copy's calendar: the event's own when writable, else the target calendar.
    QString copyCalendarID(const EventInfo& event) const;
    void finishCopies(const QList<EventDraft>& drafts, CopyKind kind);
    void reportCopies(const QStringList& created,
                      const QStringList& failed,
                      CopyKind kind,
                      const std::optional<EventDraft>& first);
    /// The event's draft with both ends moved by whole calendar days and then by minutes of the clock.
    EventDraft movedDraft(const EventInfo& event, int days, int minutes) const;
    void shiftManyTo(const QList<EventInfo>& events, const std::function<EventDraft(const EventInfo&)>& moved);
    /// A new event's draft with the target calendar and the default alarm of its kind.
    EventDraft newDraft(Instant start, Instant end, bool allDay) const;
    void setSettings(const AppSettings& settings);
    void setSetsProblem(const std::optional<QString>& problem);
    void setBulkUndo(const std::optional<BulkUndo>& undo);
    /// Commits a change of the first set with that id; no set with it leaves the settings unchanged.
    bool changeSet(const QUuid& id, const std::function<void(CalendarSet&)>& change);
    std::optional<QUuid> resolveSet(const std::optional<QUuid>& id) const;
    void applyLocal();
    /// A change of the settings or preferences made after an import: its undo would silently drop the change,
    /// so it is withdrawn.
    void dropSettingsUndo();
    /// Puts back settings and preferences for the undo history; returns what was there.
    SettingsUndo swapSettings(const SettingsUndo& entry);
    void applyUndoRun(const UndoRun& run);
    void runTaskReversal(const TaskReversalTicket& ticket);
    void showUndoLine(const UndoLine& line);
    /// The shown calendars with their colours worked out afresh.
    void applyColors();
    void loadYearInBackground(const TimeRange& range);
    /// Which listed events are shown: hidden ones left out unless shown, duplicates merged when the preference
    /// asks for it.
    RangeLoader::Filter loadFilter() const;
    /// A reload of nothing yet, over the visible calendars.
    RangeLoader::Request loadRequest() const;
    void requestMiniDots(RangeLoader::Request& request) const;
    void requestAgenda(RangeLoader::Request& request) const;
    /// The search runs from one year back to two years ahead of today.
    void requestSearch(RangeLoader::Request& request) const;
    void resetSystemStore();
    /// Writes the calendar order when there is one.
    void writeCalendarOrder(const std::optional<QStringList>& order);

    void forward(Navigation::Fields fields);
    void forward(Selection::Fields fields);
    void forward(RangeLoader::Fields fields);
    void forward(CalendarSets::Fields fields);

    AccessState m_access = AccessState::Unknown;
    Navigation m_navigation;
    Selection m_selection;
    Feedback m_feedback;
    RangeLoader m_loader;
    CalendarColors m_colors;
    CalendarSets m_sets;
    AppSettings m_settings;
    std::optional<QString> m_setsProblem;
    QString m_input;
    /// Task lines whose add is under way: Return on one of them again adds nothing.
    QSet<QString> m_addingTaskLines;
    std::optional<EventInfo> m_editingEvent;
    std::optional<NewEvent> m_newEvent;
    std::optional<EventInfo> m_pendingDelete;
    std::optional<QList<EventInfo>> m_pendingBulkDelete;
    UndoHistory m_history;
    PrefsStore* m_prefs = nullptr;
    std::unique_ptr<WatchedSource> m_source;
    std::unique_ptr<ChangeWatcher> m_watcher;
    QString m_setsPath;
    mutable std::optional<AppCalendar> m_calendarCache;
    QMap<QString, double> m_hidden;
    bool m_showsHidden = false;
    LocalPrefs m_local;
    /// An import or its undo is putting settings in place (which withdraws no undo).
    bool m_replacingSettings = false;
    Clock m_clock;
    bool m_persistSelection = true;
    bool m_seedSets = true;
    std::weak_ptr<TaskWriter> m_taskWriter;
    std::function<void()> m_storeReset;
    TaskListSeed m_taskListSeed;
    std::optional<EventClipboard> m_clipboard;
    int m_clipboardStamp = -1;
    std::shared_ptr<Pasteboard> m_pasteboard;
    std::optional<Instant> m_lastTickDay;
    bool m_askingDate = false;
    std::optional<DayMove> m_dayMove;
    std::optional<ShiftRequest> m_pendingShift;
    std::optional<EventDraft> m_repeatDraft;
    std::optional<QUuid> m_repeatDraftOwner;
    bool m_repeatDraftIsNew = false;
    std::optional<RejectedSave> m_rejectedSave;
    std::function<bool()> m_copyModifier;
};
