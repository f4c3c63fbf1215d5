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
#include "model/AppModelSignals.h"
#include "model/BulkMove.h"
#include "model/CalendarColors.h"
#include "model/CalendarSets.h"
#include "model/CopyKind.h"
#include "model/DatePreview.h"
#include "model/DayMove.h"
#include "model/Feedback.h"
#include "model/Flash.h"
#include "model/Navigation.h"
#include "model/NewSetLists.h"
#include "model/RangeLoader.h"
#include "model/RejectedSave.h"
#include "model/Selection.h"
#include "model/ShiftRequest.h"
#include "settings/AppSettings.h"
#include "settings/LocalPrefs.h"
#include "settings/SettingsTransfer.h"
#include "settings/TargetResult.h"
#include "settings/import/FantasticalCommit.h"
#include "tasks/TaskActionHost.h"
#include "tasks/TaskList.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class ChangeWatcher;
class GoogleCalendarBackend;
class PrefsStore;
class TaskWriter;
class TasksModel;
class WatchedSource;

/// The one observable object through which every view reads the app's state and every command changes it; lives
/// on the main thread. A published field's setter notifies only on a real change, except that `selectedSetID`,
/// `selectedEventID`, `flash` and `anchor` run their reactions after every assignment.
class AppModel : public AppModelSignals, public TaskActionHost {
    Q_OBJECT

public:
    using Clock = ::Clock;
    /// Makes the change watcher over the unwrapped source and the model's clock.
    using WatcherFactory = std::function<std::unique_ptr<ChangeWatcher>(std::shared_ptr<EventSource>, Clock)>;

    using BulkUndo = CalendarSets::BulkUndo;
    using ShiftRequest = ::ShiftRequest;
    using DayRange = Selection::DayRange;
    using SettingsUndo = ::SettingsUndo;
    using UndoEntry = UndoHistory::Entry;
    using CalendarGroup = CalendarSets::CalendarGroup;
    using NewSetLists = ::NewSetLists;
    using DatePreview = ::DatePreview;
    /// A source occurrence and the draft of its copy.
    using CopyPair = std::pair<EventInfo, EventDraft>;
    /// The task store's part of the seeding: none while reminders are unusable, else its default list's title if any.
    using TaskListSeed = std::function<std::optional<std::optional<QString>>()>;
    using TaskLine = QuickInput::TaskLine;
    using InputTarget = QuickInput::Target;

    /// Opacity of the today tint of the time grid's column and the month grid's cell.
    static constexpr double todayTintOpacity = 0.1;
    /// Task lists of the reminders store go into a set's taskLists like any other.
    static constexpr bool separatesReminderLists = false;

    /// The computer's own clock, read at every call: what the shell passes outside automation mode.
    static Clock systemClock();

    /// Loads nothing; start() does. Every write through `source` re-takes the baseline of the watcher `makeWatcher`
    /// makes (none without a factory). `persistSelection` keeps the set, view mode and per-computer preferences in
    /// `prefs` (AppDefaults::store() when none), which must outlive the model.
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
    /// Stores the selection (when persisted), drops the bulk undo on a change, and reloads the visible range.
    void setSelectedSetID(const std::optional<QUuid>& id);
    ViewMode viewMode() const { return m_navigation.viewMode(); }
    Instant anchor() const { return m_navigation.anchor(); }
    /// The mini month follows the anchor, the grid scroll and the agenda pin reset; the caller reloads.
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
    void setFlash(const std::optional<Flash>& flash);
    const std::optional<EventInfo>& editingEvent() const { return m_editingEvent; }
    void setEditingEvent(const std::optional<EventInfo>& event);
    const std::optional<NewEvent>& newEvent() const { return m_newEvent; }
    void setNewEvent(const std::optional<NewEvent>& event);
    const std::optional<QString>& selectedEventID() const { return m_selection.selectedEventID(); }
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

    // --- the sub-models the fields above live in, and unpublished state -----------------------------------
    Navigation& navigation() { return m_navigation; }
    const Navigation& navigation() const { return m_navigation; }
    Selection& selection() { return m_selection; }
    const Selection& selection() const { return m_selection; }
    const CalendarSets& calendarSets() const { return m_sets; }
    const CalendarColors& calendarColors() const { return m_colors; }
    const RangeLoader& loader() const { return m_loader; }
    Feedback& feedback() { return m_feedback; }
    const Feedback& feedback() const { return m_feedback; }
    const QList<CalInfo>& rawCalendars() const { return m_colors.raw(); }
    /// Oldest first, at most 50 entries each.
    const QList<UndoEntry>& undoStack() const { return m_history.undoStack(); }
    const QList<UndoAction>& redoStack() const { return m_history.redoStack(); }
    int undoGeneration() const { return m_history.generation(); }
    EventSource& source() const;
    WatchedSource& watchedSource() const { return *m_source; }
    ChangeWatcher* watcher() const { return m_watcher.get(); }
    const QString& setsPath() const { return m_setsPath; }
    const Clock& clock() const { return m_clock; }
    bool persistSelection() const { return m_persistSelection; }
    bool seedSets() const { return m_seedSets; }
    PrefsStore& prefsStore() const { return *m_prefs; }
    std::optional<Instant> miniDotsStart() const { return m_loader.miniDotsStart(); }
    std::optional<Instant> agendaLoadedStart() const { return m_loader.agendaLoadedStart(); }
    int yearLoadToken() const { return m_loader.token(); }
    /// Not owned: the task model outlives every call or is cleared with setTaskWriter({}) first.
    std::weak_ptr<TaskWriter> taskWriter() const { return m_taskWriter; }
    void setTaskWriter(std::weak_ptr<TaskWriter> writer) { m_taskWriter = std::move(writer); }
    int clipboardStamp() const { return m_clipboardStamp; }
    void setClipboardStamp(int stamp) { m_clipboardStamp = stamp; }
    /// The desktop's clipboard; none without a window layer.
    Pasteboard* pasteboard() const { return m_pasteboard.get(); }
    void setPasteboard(std::shared_ptr<Pasteboard> pasteboard) { m_pasteboard = std::move(pasteboard); }
    std::optional<Instant> lastTickDay() const { return m_lastTickDay; }
    void setLastTickDay(std::optional<Instant> day) { m_lastTickDay = day; }
    const std::optional<QUuid>& repeatDraftOwner() const { return m_repeatDraftOwner; }
    void setRepeatDraftOwner(const std::optional<QUuid>& owner) { m_repeatDraftOwner = owner; }
    bool repeatDraftIsNew() const { return m_repeatDraftIsNew; }
    void setRepeatDraftIsNew(bool isNew) { m_repeatDraftIsNew = isNew; }
    /// The system store's reset(), run after a newly granted access (never by start()).
    void setStoreReset(std::function<void()> reset) { m_storeReset = std::move(reset); }
    void setTaskListSeed(TaskListSeed seed) { m_taskListSeed = std::move(seed); }
    GoogleCalendarBackend* google() const { return nullptr; }

    // --- derived values, start-up and full reload ---------------------------------------------------------
    const QList<CalendarSet>& sets() const { return m_settings.sets; }
    const Prefs& prefs() const { return m_settings.prefs; }
    /// Weeks start on the preferred weekday, 4 days make the first week; rebuilt when that or the time zone changes.
    const AppCalendar& calendar() const;
    int weekNumber(Instant date) const;
    /// Learns the access state (asking when `ask`), then reloads everything.
    void start(bool ask);
    void requestCalendarAccess();
    /// Settings file, access, calendars with their colours, one-time seeding, the change watcher, events.
    void reloadAll();
    void recolor();
    /// At most once per computer: the hint that sets can be imported from another calendar application.
    void seedIfNeeded();
    /// At most once per computer: the store's default calendar (and task list) become the global defaults.
    void seedDefaultTargetsIfNeeded();

    // --- settings and calendar colours ----------------------------------------------------------------------
    /// Reads the settings file into `settings` and `setsProblem`; drops a selected set that is gone.
    void loadSets();
    /// Re-reads the file, applies `change` and writes on a difference; true when the file holds the result.
    bool commitSettings(const std::function<void(AppSettings&)>& change);
    void setPrefs(const std::function<void(Prefs&)>& edit);
    void setGlobalDefaults(const std::optional<CalendarRef>& calendar, const std::optional<QString>& taskList);
    void setLocal(const std::function<void(LocalPrefs&)>& edit);
    ColorPreset colorPreset() const;
    /// The store's colour through the preset: what the colour sheet offers as the calendar's own.
    Color baseColor(const CalInfo& cal) const;
    QList<Color> sampleColors() const;
    void setCalendarColor(const CalendarRef& ref, const std::optional<QString>& hex);
    void setColorPreset(ColorPreset preset);

    // --- calendar sets and their order ---------------------------------------------------------------------
    std::optional<CalendarSet> selectedSet() const;
    QSet<QString> visibleCalendarIDs() const;
    bool isVisible(const CalInfo& cal) const;
    void toggle(const CalInfo& cal, const std::optional<QUuid>& setID = std::nullopt);
    void setCalendars(const QList<CalInfo>& cals, bool on, const std::optional<QUuid>& setID, const QString& scope);
    void undoBulk();
    /// Forgets the bulk undo (another set came into view in the settings window).
    void clearBulkUndo() { setBulkUndo(std::nullopt); }
    void toggleTaskList(const QString& listTitle, const std::optional<QUuid>& setID = std::nullopt);
    bool showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set = std::nullopt) const;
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
    using FantasticalImportItem = FantasticalCommit::Item;
    /// One settings commit for all items; the number of sets added or replaced, none when it was refused.
    std::optional<int> importFantasticalSets(const QList<FantasticalImportItem>& items);
    static QString uniqueSetName(const QString& name, const QStringList& existing)
    {
        return FantasticalCommit::uniqueSetName(name, existing);
    }

    QList<CalInfo> ordered(const QList<CalInfo>& cals) const;
    /// Groups by account: accounts ranked by `order`, unlisted ones last by title; calendars keep their order.
    static QList<CalendarGroup> grouped(const QList<CalInfo>& cals, const QStringList& order);
    QList<CalendarGroup> groupedCalendars(const QList<CalInfo>& cals) const;
    void moveCalendar(const QString& key, const CalendarRef& before);
    void moveCalendarToEndOf(const QString& key, const QString& account);
    void moveSource(const QString& account, const std::optional<QString>& before);
    void moveCalendars(const QString& account, const QSet<int>& offsets, int destination);
    void moveSources(const QSet<int>& offsets, int destination);

    // --- visible range, titles and loading -----------------------------------------------------------------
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
    /// The only path by which loaded events change: range, dots, agenda, year counts, search (unless `rangeOnly`).
    void reloadEvents(bool rangeOnly = false);
    QList<EventInfo> loadEvents(Instant from, Instant to, const QSet<QString>& calendarIDs) const;
    /// Always, except in automation mode without PLENNA_REAL "1"; fixed at first use.
    static bool asyncYearLoad();
    QHash<QString, int> calendarRank() const;
    QSet<QString> readOnlyCalendarIDs() const;
    static constexpr int agendaDayCount = RangeLoader::agendaDayCount;
    QList<Instant> miniDays() const;
    /// The pin, else the selected day while shown, else today while shown, else the first shown day.
    Instant agendaStart() const;
    void reloadMiniDots();
    void reloadAgenda();
    void reloadYearCounts();
    /// `searchText` from a year back to two ahead, in the calendars its "/" words name (else all); at most 100.
    void runSearch();

    // --- clock ticks, display helpers and hidden events ---------------------------------------------------
    /// A new day reloads the visible range; otherwise everything drawn from the current time is redrawn.
    void minuteTick();
    /// Gray when the calendar is gone.
    Color color(const EventInfo& event) const;
    /// "MM/dd（E）" in the year of `now`, else "yyyy/MM/dd（E）".
    static QString dayLabel(Instant date, Instant now, const AppCalendar& calendar);
    bool isHidden(const EventInfo& event) const;
    bool isCutOut(const EventInfo& event) const;
    /// Past (when the preference dims those), hidden, or cut out.
    bool isDimmed(const EventInfo& event) const;
    /// Hides the events, or shows them again when all of them are hidden; reports a result line.
    void toggleHidden(const QList<EventInfo>& events);
    void toggleShowsHidden();
    void dropHiddenSelection();

    // --- selection and period navigation ------------------------------------------------------------------
    /// Among the loaded events, then among the agenda's.
    std::optional<EventInfo> selectedEvent() const;
    QList<EventInfo> selectedEvents() const;
    bool isSelected(const EventInfo& event) const;
    /// The day that selecting the event selects (the selected day when it lies within the event).
    Instant dayToSelect(const EventInfo& event) const;
    void selectOnly(const EventInfo& event);
    void toggleSelection(const EventInfo& event);
    void clearEventSelection();
    /// The selected day when shown, else today when shown, else the anchor.
    Instant keyboardDay() const;
    /// Stored when the selection persists; false when it was the mode already.
    bool setViewMode(ViewMode mode);
    void move(int n);
    /// The period follows the grid's middle.
    void scrollMonth(int weeks);
    void showDay(Instant date);
    void showMonth(Instant date);
    void goToday();
    void selectDay(Instant date);
    void deselectDay();
    void showFromAgenda(const EventInfo& event, std::optional<Instant> day = std::nullopt);
    void showSearchResult(const EventInfo& event);
    void moveMini(int months);

    // --- templates and quick input (computed from `input` at every read) ------------------------------------
    const QList<EventTemplate>& templates() const { return m_settings.templates; }
    void addTemplate(const EventInfo& event);
    void removeTemplate(const QUuid& id);
    void updateTemplate(const EventTemplate& updated);
    void beginNew(const EventTemplate& tmpl);
    /// Where a new event goes: the selected set's default calendar, else the global one.
    TargetResult target() const;
    std::optional<ParsedEvent> parsed() const;
    std::optional<TaskLine> inputTask() const;
    static QString inputTaskDueLabel(const TaskLine& task);
    /// "MM/dd（E）" and "H:mm"; the calendar is not read.
    static QString dayLabel(Instant date, const AppCalendar& calendar);
    static QString timeLabel(Instant time);
    InputTarget inputTarget() const;
    std::optional<CalInfo> targetCalendar() const;
    TargetResult taskTarget(const QList<TaskList>& lists) const;
    QList<TaskList> visibleTaskLists(const QList<TaskList>& lists) const;
    QList<TaskItem> datedTasks(const QList<TaskList>& lists) const;
    /// Timed and due today or later: drawn at its time in the time grid.
    bool showsInTimeGrid(const TaskItem& task) const;
    void submit();
    /// Its done line has no undo key (the task side keeps its own). The same line again while its add runs is
    /// ignored; the input is emptied afterwards only when it still holds the line that was added.
    void submitTask(TasksModel& tasks);
    static QString describe(const ParsedEvent& parsed, const AppCalendar& calendar);
    static QString describeError(const std::exception& error);

    // --- saving, creating and deleting events -----------------------------------------------------------------
    /// An unchanged draft writes nothing; false when the source refused it (kept in `rejectedSave`).
    bool save(const EventInfo& event, const EventDraft& draft, EditSpan span, const QString& verb = {});
    const std::optional<RejectedSave>& rejectedSave() const { return m_rejectedSave; }
    bool create(const EventDraft& draft);
    /// Another selected event becomes the primary one.
    bool deleteEvent(const EventInfo& event, EditSpan span);
    /// Each occurrence alone, as one undoable change.
    void deleteMany(const QList<EventInfo>& events);
    /// Asks about a writable event; refuses any other with a line.
    void requestDelete(const EventInfo& event);
    bool requestDeleteSelected();
    bool isWritable(const EventInfo& event) const;
    /// "カレンダー" when the calendar is gone.
    QString calendarName(const EventInfo& event) const;

    // --- new events from gestures; moving, shifting, duplicating and copying events --------------------------
    static constexpr const char* dragPreviewID = "plenna-drag-preview";
    void beginNew(Instant at, bool allDay);
    /// In either order; an equal range publishes nothing.
    void dragDays(Instant from, Instant to);
    /// Over two or more days the editor opens on an all-day event across them.
    void finishDragDays();
    void beginNew(Instant date, int fromMinute, int toMinute);
    std::optional<EventInfo> dragPreview() const;
    static constexpr const char* movePreviewID = "plenna-move-preview";
    static constexpr const char* repeatPreviewID = "plenna-repeat-preview";
    /// Seconds an event stays at least when resized.
    static constexpr qint64 kMinimumLength = 900;
    /// Whether the key that turns a day drag into a copy is held.
    void setCopyModifier(std::function<bool()> held) { m_copyModifier = std::move(held); }
    void dragMove(const EventInfo& event, Instant from, Instant to);
    /// Moves the event (asking for the span of a series), or copies it with the copy key held.
    void finishDragMove();
    bool isMoving(const EventInfo& event) const;
    std::optional<EventInfo> movePreview() const;
    /// Where the repeat rule being edited puts the event within the loaded range; at most 500.
    QList<EventInfo> repeatPreview() const;
    QList<EventInfo> ghostEvents() const;
    static bool isGhost(const EventInfo& event);
    bool shift(const EventInfo& event, double startBy, double endBy, EditSpan span);
    /// A single-event copy moved by seconds, in a writable calendar.
    void duplicate(const EventInfo& event, double startBy);
    void createCopies(const QList<CopyPair>& pairs, CopyKind kind);
    /// Bulk moves leave series and read-only events alone and cannot be undone.
    void shiftMany(const QList<EventInfo>& events, const std::function<double(const EventInfo&)>& delta);
    void shiftMany(const QList<EventInfo>& events, double seconds);
    void shiftManyDays(const QList<EventInfo>& events, int days);
    void moveToCalendar(const EventInfo& event, const QString& calendarID);
    void moveManyToCalendar(const QList<EventInfo>& events, const QString& calendarID);
    /// No calendar is written through a hosted-calendar service in this edition.
    bool isGoogle(const QString& calendarID) const;

    // --- keyboard commands on the selection, clipboard and plain-text copies ----------------------------------
    /// None in the year view.
    QList<EventInfo> shownEvents() const;
    void selectEvent(int step);
    void moveSelectedDay(int days);
    void openSelected();
    void beginNewFromKeyboard();
    /// None, having reported why (with `verb`), when the selection may not be changed.
    std::optional<EventInfo> editableSelection(const QString& verb);
    void duplicateSelected();
    /// Several events move by the same days and minutes each; one event asks for the span of a series.
    void nudgeSelected(int days, int minutes);
    /// Silent below 15 minutes.
    void resizeSelected(int minutes);
    void reselect(const QString& eventID, Instant start);
    void bumpTextSize(int step);

    void copySelected(bool cut);
    void copy(const QList<EventInfo>& events, bool cut);
    /// Nothing else was copied since.
    bool canPasteEvents() const;
    void pasteEvent();
    QString dayText(Instant date) const;
    void copyAsText(bool week);

    // --- go to a date or another occurrence; undo and redo ----------------------------------------------------
    std::optional<Instant> dateOfText(const QString& text) const;
    DatePreview goToDatePreview(const QString& text, Instant picked) const;
    bool goToDate(const QString& text);
    void goToOccurrence(int step);
    /// Empties the redo stack; returns the key for the result line's undo button.
    QString pushUndo(const UndoAction& action);
    /// What a command that cannot be undone calls.
    void clearUndo();
    /// An unknown key does nothing.
    void undo(const QString& key);
    void undoLast();
    void redoLast();
    bool canUndo() const;
    bool canRedo() const;
    /// A failure shows "タスクを変更できませんでした: %@" and records nothing.
    void runTaskChange(const QString& text, TaskChangeOp op) override;
    std::shared_ptr<TaskWriter> connectedTaskWriter() const override;
    AppCalendar taskCalendar() const override;
    QString taskDayLabel(Instant day) const override;
    void clearTaskSelection() override;

    // --- settings export and import (each shows and returns its result line) -----------------------------------
    Flash exportSettings(const QString& path);
    /// One undoable change.
    Flash importSettings(const SettingsTransfer::Imported& imported);
    /// Writes unconditionally; throws a UserError, having changed nothing, when the write fails.
    void replaceSettings(const AppSettings& settings);

private:
    ParsedEvent parseLine(const QString& text) const;
    /// "MM/dd（E） H:mm〜H:mm", or the day alone (with "終日" when asked) for an all-day event.
    static QString whenText(Instant start, Instant end, bool isAllDay, bool allDayWord);
    void dropFromClipboard(const EventInfo& event);
    /// Writes each changed draft (none: the event is passed over) as this occurrence only.
    BulkMove moveEach(const QList<EventInfo>& events,
                      const std::function<std::optional<EventDraft>(const EventInfo&)>& change);
    void selectMoved(const QStringList& moved);
    static QString unchangedNote(int unchanged);
    /// The event's own when writable, else the target calendar.
    QString copyCalendarID(const EventInfo& event) const;
    void finishCopies(const QList<EventDraft>& drafts, CopyKind kind);
    void reportCopies(const QStringList& created,
                      const QStringList& failed,
                      CopyKind kind,
                      const std::optional<EventDraft>& first);
    /// Both ends moved by whole calendar days, then by minutes of the clock.
    EventDraft movedDraft(const EventInfo& event, int days, int minutes) const;
    void shiftManyTo(const QList<EventInfo>& events, const std::function<EventDraft(const EventInfo&)>& moved);
    EventDraft newDraft(Instant start, Instant end, bool allDay) const;
    void setSettings(const AppSettings& settings);
    void setSetsProblem(const std::optional<QString>& problem);
    void setBulkUndo(const std::optional<BulkUndo>& undo);
    bool changeSet(const QUuid& id, const std::function<void(CalendarSet&)>& change);
    std::optional<QUuid> resolveSet(const std::optional<QUuid>& id) const;
    void applyLocal();
    /// A change of the settings or preferences made after an import: its undo would silently drop the change,
    /// so it is withdrawn.
    void dropSettingsUndo();
    SettingsUndo swapSettings(const SettingsUndo& entry);
    void applyUndoRun(const UndoRun& run);
    void runTaskReversal(const TaskReversalTicket& ticket);
    void showUndoLine(const UndoLine& line);
    void applyColors();
    void loadYearInBackground(const TimeRange& range);
    RangeLoader::Filter loadFilter() const;
    RangeLoader::Request loadRequest() const;
    void requestMiniDots(RangeLoader::Request& request) const;
    void requestAgenda(RangeLoader::Request& request) const;
    void requestSearch(RangeLoader::Request& request) const;
    void resetSystemStore();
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
