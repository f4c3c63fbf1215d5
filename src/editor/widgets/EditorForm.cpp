/*
 * Builds the upper part of the event editor once, then keeps its widgets and the shared editor
 * state in step. The constructor lays out the header, the labelled rows and the links, and ends in
 * sync(), which needs the widgets it fills to exist. An ordinary edit goes from a widget signal
 * through apply(), which changes the draft, calls sync() to show the whole draft again and emits
 * edited(). While sync() runs, m_syncing makes apply() return at once, which stops the two
 * directions from feeding each other. Model and state are held by reference, so both have to
 * outlive the form.
 */
#include "editor/widgets/EditorForm.h"

#include "core/L.h"
#include "editor/EditorLinks.h"
#include "editor/widgets/CalendarMenu.h"
#include "editor/widgets/DayButton.h"
#include "editor/widgets/EditorLook.h"
#include "editor/widgets/NotesLinks.h"
#include "events/AlarmChoice.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kLabelWidth = 84;
constexpr double kTitleSize = 20;
constexpr double kNotesHeight = 110;
// Item data of the entry that opens the repeat popover. The other entries carry int(RepeatChoice)
// in the same place, so this value must differ from every enumerator.
constexpr int kCustomRepeat = -1;
// An icon of the icon font beside a text, both in `colour`.
QWidget* iconText(const QString& icon, const QString& text, QColor Theme::*colour, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    auto* mark = new MIcon(icon, 15, false, 400, box);
    ThemeSignal::tint(mark, QPalette::WindowText, colour);
    // Top alignment keeps the icon beside the first line when the note wraps onto several.
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(EditorLook::note(text, colour, box), 1);
    return box;
}

QLineEdit* plainField(const QString& placeholder, const QFont& font, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFrame(false);
    // Plain fields sit on the sheet's own ground.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    field->setPlaceholderText(placeholder);
    field->setFont(font);
    return field;
}

QTimeEdit* timeField(QWidget* parent)
{
    auto* field = new QTimeEdit(parent);
    field->setDisplayFormat(QStringLiteral("H:mm"));
    field->setFont(UIType::body());
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return field;
}

// The menu takes its width from its entries. That matters for the repeat and alert menus, which
// are cleared and refilled on each sync(), so their widest text can change.
QComboBox* menuPicker(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setFont(UIType::body());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// Installs the layout on `box`, which must not have one yet, because a QWidget does not swap its
// layout for a second one.
QHBoxLayout* line(QWidget* box, int spacing)
{
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// Splits the instant with the app's calendar, the same one timePicked() uses for the way back, so
// the shown clock time and the stored instant agree.
QTime clockOf(Instant t, const AppCalendar& cal)
{
    const DateParts p = cal.parts(t);
    return QTime(p.hour, p.minute, p.second);
}

} // namespace

EditorForm::EditorForm(AppModel& model, EditorState& state, QWidget* parent)
    : QWidget(parent), m_model(model), m_state(state)
{
    setObjectName(QStringLiteral("editorForm"));
    // Set before anything is built, since the build methods read it. A new event has no event()
    // and so is never read-only.
    m_readOnly = m_state.event() && !m_model.isWritable(*m_state.event());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* header = buildHeader();
    header->setEnabled(!m_readOnly);
    column->addWidget(header);
    column->addSpacing(16);
    if (m_readOnly) {
        QWidget* notice = iconText(QStringLiteral("lock"),
                                   L(QStringLiteral("書き込めないカレンダーの予定なので、編集できません。")),
                                   &Theme::secondary,
                                   this);
        m_readOnlyNotice = notice->findChild<QLabel*>();
        column->addWidget(notice);
        column->addSpacing(12);
    }
    QWidget* rows = buildRows();
    rows->setEnabled(!m_readOnly);
    column->addWidget(rows);
    column->addSpacing(14);
    column->addWidget(EditorLook::divider(this));
    column->addSpacing(14);
    // Unlike the header and the rows, this part is not disabled as a whole: buildLinks() disables
    // only the URL field and the notes, so the links of a read-only event can still be opened.
    column->addWidget(buildLinks());
    if (m_readOnly) {
        // Nothing can be added to an event that cannot be written: no invitations to type.
        for (QLineEdit* field : {m_location, m_url})
            field->setPlaceholderText(QString());
        m_notes->setPlaceholderText(QString());
    }
    sync();
}

// Puts `content` beside a new label and realigns the labels made so far. The label's minimum
// height is the smaller of the content's height and the alert menu's, or 26 while m_alert does not
// exist yet: content 60 high then gives 26, content 20 high gives 20. Without that cap, the
// vertically centred text would sink towards the middle of a tall content.
QWidget* EditorForm::row(const QString& label, QWidget* content)
{
    auto* box = new QWidget(this);
    QHBoxLayout* row = line(box, 12);
    auto* name = new QLabel(label, box);
    name->setFont(UIType::bodyBold());
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels.append(name);
    alignLabels();
    content->setParent(box);
    // The label stands level with the content's first line of controls (a note may follow below it).
    name->setMinimumHeight(std::min(content->sizeHint().height(), m_alert ? m_alert->sizeHint().height() : 26));
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(content, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}

// Runs again for each new label, because a wide one also changes the rows built before it. With a
// scaled minimum of 84 and labels asking for 60 and 97, all of them get 97.
void EditorForm::alignLabels()
{
    // Longer words (English, a larger text size) widen the column for every row alike.
    int width = int(UIType::scaled(kLabelWidth));
    for (const QLabel* label : std::as_const(m_labels))
        width = std::max(width, label->sizeHint().width());
    for (QLabel* label : std::as_const(m_labels))
        label->setFixedWidth(width);
}

QWidget* EditorForm::buildHeader()
{
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* top = new QWidget(header);
    QHBoxLayout* row = line(top, 8);
    QFont titleFont = UIType::systemFont(UIType::scaled(kTitleSize), QFont::DemiBold);
    m_title = plainField(L(QStringLiteral("タイトルを追加")), titleFont, top);
    m_title->setObjectName(QStringLiteral("titleField"));
    row->addWidget(m_title, 1);
    // Made only for a recurring event; m_badge stays null otherwise, so users of recurringBadge()
    // have to check it.
    if (recurring()) {
        m_badge = iconText(QStringLiteral("repeat"), L(QStringLiteral("繰り返し")), &Theme::secondary, top);
        row->addWidget(m_badge);
    }
    column->addWidget(top);
    m_location = plainField(L(QStringLiteral("場所を追加")), UIType::body(), header);
    ThemeSignal::tint(m_location, QPalette::Text, &Theme::secondary);
    column->addWidget(m_location);
    // textEdited reports typing only, not setText(), so sync() can fill the field without setting
    // off this handler.
    connect(
        m_title, &QLineEdit::textEdited, this, [this](const QString& t) { apply([&] { m_state.draft().title = t; }); });
    connect(m_location, &QLineEdit::textEdited, this, [this](const QString& t) {
        apply([&] { m_state.draft().location = t; });
    });
    return header;
}

// Builds one day-and-time pair and stores it in the start or the end members, so it has to run
// once with each value before the first sync(). The handlers keep `start` to know which side of
// the draft they change.
QWidget* EditorForm::buildTiming(bool start)
{
    auto* box = new QWidget(this);
    QHBoxLayout* row = line(box, 10);
    auto* day = new DayButton(m_model.calendar(), box);
    QTimeEdit* time = timeField(box);
    row->addWidget(day);
    row->addWidget(time);
    (start ? m_startDay : m_endDay) = day;
    (start ? m_startTime : m_endTime) = time;
    // For a timed event the picked instant is used as it comes, time of day included. An all-day
    // event goes through the state's day setters instead. A timed end is written straight into the
    // draft and leaves the start alone.
    connect(day, &DayButton::picked, this, [this, start](Instant picked) {
        apply([&] {
            EventDraft& d = m_state.draft();
            if (start)
                d.isAllDay ? m_state.setStartDay(picked) : m_state.setStart(picked);
            else if (d.isAllDay)
                m_state.setEndDay(picked);
            else
                d.end = picked;
        });
    });
    // timeChanged also fires when sync() calls setTime(), hence the m_syncing check at the top of
    // timePicked().
    connect(time, &QTimeEdit::timeChanged, this, [this, start] { timePicked(start); });
    return box;
}

// Combines the day already in the draft with the clock time now in the field. A start goes through
// setStart(), so the state's own rules apply; an end is stored directly.
void EditorForm::timePicked(bool start)
{
    if (m_syncing)
        return;
    const AppCalendar& cal = m_model.calendar();
    const QTime t = (start ? m_startTime : m_endTime)->time();
    apply([&] {
        EventDraft& d = m_state.draft();
        const Instant base = start ? d.start : d.end;
        // Only hour and minute are passed on. With a draft start on the 5th at 10:05 and 14:30
        // entered, the result is built from the start of the 5th plus 14 and 30, so the day stays
        // the same.
        const Instant at = cal.atTime(cal.startOfDay(base), t.hour(), t.minute());
        if (start)
            m_state.setStart(at);
        else
            d.end = at;
    });
}

QWidget* EditorForm::buildRepeat()
{
    m_repeatBox = new QWidget(this);
    QHBoxLayout* row = line(m_repeatBox, 8);
    m_repeat = menuPicker(m_repeatBox);
    m_repeat->setObjectName(QStringLiteral("repeatMenu"));
    row->addWidget(m_repeat);
    m_repeatChange = new QToolButton(m_repeatBox);
    m_repeatChange->setText(L(QStringLiteral("変更…")));
    m_repeatChange->setFont(UIType::body());
    row->addWidget(m_repeatChange);
    // `activated` fires only for a choice made by the user, so refilling the menu in
    // fillRepeatMenu() does not come back as a pick.
    connect(m_repeat, &QComboBox::activated, this, &EditorForm::repeatPicked);
    // openRepeat() runs before the popover is called, so the popover finds the state already
    // prepared. sync() then shows whatever openRepeat() changed.
    connect(m_repeatChange, &QToolButton::clicked, this, [this] {
        m_state.openRepeat();
        if (m_repeatPopover)
            m_repeatPopover(m_repeatBox);
        sync();
    });
    return m_repeatBox;
}

QWidget* EditorForm::buildCalendar()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_calendar = new CalendarMenu(box);
    column->addWidget(m_calendar, 0, Qt::AlignLeft);
    QList<CalInfo> offered;
    const std::optional<EventInfo>& event = m_state.event();
    // Besides the writable calendars, the event's own calendar is offered even if it is not
    // writable. Otherwise a read-only event would have no entry for the calendar it is in.
    for (const CalInfo& cal : m_model.ordered(m_model.calendars())) {
        if (cal.writable || (event && cal.id == event->calendarID))
            offered.append(cal);
    }
    m_calendar->setCalendars(offered,
                             m_state.draft().calendarID,
                             m_model.prefs().sourceOrder,
                             [this](const CalInfo& cal) { return m_model.isVisible(cal); });
    m_calendar->setEnabled(!recurring());
    // The note explains the disabled menu. In a read-only form the notice at the top already
    // covers it, so m_calendarNote stays null there.
    if (recurring() && !m_readOnly) {
        m_calendarNote =
            EditorLook::note(L(QStringLiteral("繰り返しの予定は、カレンダーを変更できません")), &Theme::secondary, box);
        column->addWidget(m_calendarNote);
    }
    // The problem text is read once, here. sync() later only shows or hides the label, depending
    // on whether a calendar is chosen. For an existing event m_targetProblem stays null.
    if (m_state.isNew()) {
        const std::optional<QString> problem = m_model.target().problem();
        m_targetProblem = EditorLook::note(problem.value_or(QString()), EditorLook::kOrange, box);
        column->addWidget(m_targetProblem);
    }
    connect(m_calendar, &CalendarMenu::chosen, this, [this](const QString& id) {
        apply([&] {
            m_state.draft().calendarID = id;
            // A new event keeps hosted-calendar extras only in a hosted calendar.
            if (m_state.isNew() && !m_model.isGoogle(id))
                m_state.draft().google.reset();
        });
    });
    return box;
}

// Creates the rows from top to bottom; the order of the calls is the order on screen. The
// repeat-end row and the hosted section are made here but hidden, as places for others to fill.
QWidget* EditorForm::buildRows()
{
    auto* rows = new QWidget(this);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_allDay = new QCheckBox(rows);
    m_allDay->setObjectName(QStringLiteral("allDayBox"));
    // `clicked` comes from the user only, so setChecked() in sync() does not reach this handler.
    connect(m_allDay, &QCheckBox::clicked, this, [this](bool on) { apply([&] { m_state.setAllDay(on); }); });
    column->addWidget(row(L(QStringLiteral("終日")), m_allDay));
    column->addWidget(row(L(QStringLiteral("開始")), buildTiming(true)));
    column->addWidget(row(L(QStringLiteral("終了")), buildTiming(false)));
    column->addWidget(row(L(QStringLiteral("繰り返し")), buildRepeat()));
    m_repeatEndSlot = new QWidget(rows);
    // The returned layout is not needed here: it now belongs to the slot, and whoever fills the
    // slot can reach it through layout().
    line(m_repeatEndSlot, 8);
    m_repeatEndRow = row(L(QStringLiteral("繰り返し終了")), m_repeatEndSlot);
    m_repeatEndRow->setObjectName(QStringLiteral("repeatEndRow"));
    m_repeatEndRow->hide();
    column->addWidget(m_repeatEndRow);
    column->addWidget(row(LIn("editor", QStringLiteral("カレンダー")), buildCalendar()));
    // m_alert is set before its own row() call, so from this row on the label height is measured
    // against the real menu instead of the fixed 26.
    m_alert = menuPicker(rows);
    m_alert->setObjectName(QStringLiteral("alertMenu"));
    connect(m_alert, &QComboBox::activated, this, &EditorForm::alertPicked);
    column->addWidget(row(LIn("editor", QStringLiteral("通知")), m_alert));
    m_busy = menuPicker(rows);
    // The order matters: sync() selects by position, 0 for busy and 1 for free, while the handler
    // below reads the bool from the item data.
    m_busy->addItem(L(QStringLiteral("予定あり")), true);
    m_busy->addItem(L(QStringLiteral("空き")), false);
    connect(m_busy, &QComboBox::activated, this, [this](int i) {
        apply([&] { m_state.draft().busy = m_busy->itemData(i).toBool(); });
    });
    column->addWidget(row(L(QStringLiteral("状況表示")), m_busy));
    m_hostedBox = new QWidget(rows);
    m_hostedBox->setObjectName(QStringLiteral("hostedSection"));
    m_hosted = new QVBoxLayout(m_hostedBox);
    m_hosted->setContentsMargins(0, 0, 0, 0);
    m_hosted->setSpacing(10);
    m_hostedBox->hide();
    column->addWidget(m_hostedBox);
    return rows;
}

// Builds the URL line and the notes. Each field is disabled by itself in a read-only form, which
// leaves the open button and the link button working.
QWidget* EditorForm::buildLinks()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* urlRow = new QWidget(box);
    QHBoxLayout* row = line(urlRow, 10);
    m_url = plainField(L(QStringLiteral("URL を追加")), UIType::body(), urlRow);
    m_url->setObjectName(QStringLiteral("urlField"));
    m_url->setEnabled(!m_readOnly);
    row->addWidget(m_url, 1);
    m_urlOpen = new QToolButton(urlRow);
    m_urlOpen->setObjectName(QStringLiteral("urlOpen"));
    m_urlOpen->setAutoRaise(true);
    m_urlOpen->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_urlOpen->setText(L(QStringLiteral("開く")));
    m_urlOpen->setFont(UIType::body());
    EditorLook::tintButton(m_urlOpen, QStringLiteral("open_in_new"), &Theme::accent);
    row->addWidget(m_urlOpen);
    column->addWidget(urlRow);
    column->addSpacing(10);
    // The link button lies over the notes' bottom corner and stays usable when the notes are not.
    auto* notesBox = new QWidget(box);
    auto* grid = new QGridLayout(notesBox);
    grid->setContentsMargins(0, 0, 0, 0);
    m_notes = new QPlainTextEdit(notesBox);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setPlaceholderText(L(QStringLiteral("メモを追加")));
    m_notes->setFont(UIType::body());
    m_notes->setFixedHeight(int(UIType::scaled(kNotesHeight)));
    m_notes->setEnabled(!m_readOnly);
    grid->addWidget(m_notes, 0, 0);
    // Shares cell 0, 0 with the notes and is created after them, so it is stacked on top. As a
    // sibling of the notes rather than a child, it is not disabled along with them.
    m_links = new NotesLinks(notesBox);
    grid->addWidget(m_links, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(notesBox);
    connect(m_url, &QLineEdit::textEdited, this, [this](const QString& t) { apply([&] { m_state.draft().url = t; }); });
    // The link is worked out again from the draft at the click, by the same test that decides in
    // sync() whether the button is visible.
    connect(m_urlOpen, &QToolButton::clicked, this, [this] {
        if (const auto link = EditorLinks::openableURL(m_state.draft().url))
            NotesLinks::open(*link);
    });
    // textChanged also fires for setPlainText(), so m_syncing is checked first. Comparing with the
    // draft then drops signals that bring no new text, which would otherwise emit edited() for
    // nothing.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_syncing && m_notes->toPlainText() != m_state.draft().notes)
            apply([&] { m_state.draft().notes = m_notes->toPlainText(); });
    });
    return box;
}

// Rebuilds the whole menu, since its entries depend on the draft and on the popover. The entry for
// the current choice must be added before findData() looks for it; if it is not found, the index
// becomes -1 and the menu shows no selection.
void EditorForm::fillRepeatMenu()
{
    const EventDraft& d = m_state.draft();
    m_repeat->clear();
    for (const RepeatChoice c : RepeatChoices::choices())
        m_repeat->addItem(RepeatChoices::label(c), int(c));
    // "カスタム…" opens the popover, so it is offered only once one is plugged in; a rule that already is a
    // custom one shows its own words.
    if (d.repeatChoice == RepeatChoice::Every)
        m_repeat->addItem(d.repeatLabel(), int(RepeatChoice::Every));
    else if (m_repeatPopover)
        m_repeat->addItem(L(QStringLiteral("カスタム…")), kCustomRepeat);
    if (d.repeatChoice == RepeatChoice::Custom)
        m_repeat->addItem(RepeatChoices::label(RepeatChoice::Custom), int(RepeatChoice::Custom));
    m_repeat->setCurrentIndex(m_repeat->findData(int(d.repeatChoice)));
    // The change button needs both a custom rule to change and a popover to open.
    m_repeatChange->setVisible(d.repeatChoice == RepeatChoice::Every && m_repeatPopover);
}

// Handles the two entries that lead to the popover apart from the plain choices, which go through
// apply() and setRepeat(). This path calls sync() and emits edited() itself.
void EditorForm::repeatPicked(int index)
{
    const int tag = m_repeat->itemData(index).toInt();
    if (tag == kCustomRepeat || tag == int(RepeatChoice::Every)) {
        // With nothing to open, the pick is undone on screen: sync() selects the entry that
        // matches the unchanged draft.
        if (!m_repeatPopover) {
            sync();
            return;
        }
        m_state.openRepeat();
        m_repeatPopover(m_repeatBox);
        sync();
        Q_EMIT edited();
        return;
    }
    apply([&] { m_state.setRepeat(RepeatChoice(tag)); });
}

// Lists the state's alarm choices first, so that position i in the menu equals position i in
// `entries`. The separator and the custom entry follow: with three entries they land at 3 and 4,
// out of reach of the selection loop.
void EditorForm::fillAlertMenu()
{
    m_alert->clear();
    const QList<AlarmChoice::Entry> entries = m_state.alarmChoices();
    // "No alarm" is stored as an invalid QVariant, because a number such as 0 could be a real
    // alarm time. alertPicked() turns it back into nullopt.
    for (const AlarmChoice::Entry& e : entries)
        m_alert->addItem(e.second, e.first ? QVariant(*e.first) : QVariant());
    if (m_alertPopover) {
        m_alert->insertSeparator(m_alert->count());
        m_alert->addItem(L(QStringLiteral("カスタム…")), AlarmChoice::customMenu);
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].first == m_state.draft().alarmMinutes)
            m_alert->setCurrentIndex(i);
    }
}

// Turns the picked entry's data back into alarm minutes. The validity test comes first because
// toInt() of an invalid QVariant is 0, which would read as a number of minutes.
void EditorForm::alertPicked(int index)
{
    const QVariant tag = m_alert->itemData(index);
    if (tag.isValid() && tag.toInt() == AlarmChoice::customMenu) {
        // Puts the menu back on the draft's current alarm before the popover opens. The draft has
        // not changed yet, so edited() is not emitted on this path.
        sync();
        m_state.setEditAlarm(true);
        if (m_alertPopover)
            m_alertPopover(m_alert);
        return;
    }
    apply([&] { m_state.draft().alarmMinutes = tag.isValid() ? std::optional<int>(tag.toInt()) : std::nullopt; });
}

// Needs a sync() because the custom entry and the change button depend on whether a popover is
// set. An empty function takes them away again.
void EditorForm::setRepeatPopover(Popover open)
{
    m_repeatPopover = std::move(open);
    sync();
}

void EditorForm::setAlertPopover(Popover open)
{
    m_alertPopover = std::move(open);
    sync();
}

// The common path for edits. The widgets are brought up to date before edited() goes out, so a
// listener sees form and draft agree. A call made during sync() is dropped without running `edit`.
void EditorForm::apply(const std::function<void()>& edit)
{
    if (m_syncing)
        return;
    edit();
    sync();
    Q_EMIT edited();
}

// Copies the whole draft into the widgets and emits nothing itself, so a caller that changed the
// draft from outside has to announce the change.
void EditorForm::sync()
{
    m_syncing = true;
    // Every handler returns at once while this runs, so showing a value never writes it back.
    const EventDraft& d = m_state.draft();
    const AppCalendar& cal = m_model.calendar();
    // Text is set only when it differs, here and for the other text fields: setText() moves the
    // cursor to the end, which would disturb typing in the middle of a word.
    if (m_title->text() != d.title)
        m_title->setText(d.title);
    if (m_location->text() != d.location)
        m_location->setText(d.location);
    m_allDay->setChecked(d.isAllDay);
    m_startDay->setDate(d.start);
    // An all-day event shows the state's endDay(), the counterpart of the setEndDay() used when a
    // day is picked. A timed event shows the day of its end instant.
    m_endDay->setDate(d.isAllDay ? m_state.endDay() : d.end);
    m_startTime->setTime(clockOf(d.start, cal));
    m_endTime->setTime(clockOf(d.end, cal));
    m_startTime->setVisible(!d.isAllDay);
    m_endTime->setVisible(!d.isAllDay);
    fillRepeatMenu();
    m_calendar->setSelection(d.calendarID);
    if (m_targetProblem)
        m_targetProblem->setVisible(d.calendarID.isEmpty() && !m_targetProblem->text().isEmpty());
    fillAlertMenu();
    m_busy->setCurrentIndex(d.busy ? 0 : 1);
    if (m_url->text() != d.url)
        m_url->setText(d.url);
    const std::optional<QString> link = EditorLinks::openableURL(d.url);
    m_urlOpen->setVisible(link.has_value());
    m_urlOpen->setToolTip(link.value_or(QString()));
    // setPlainText() also resets the cursor and the undo history, so it must not run after each
    // typed character.
    if (m_notes->toPlainText() != d.notes)
        m_notes->setPlainText(d.notes);
    m_links->setLinks(EditorLinks::links(d.notes));
    m_syncing = false;
}
