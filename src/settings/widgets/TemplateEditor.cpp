/*
 * Edits a draft of an event template and passes it to the model only on save. Each control's
 * handler writes its change into the draft and calls refresh(), which carries the draft's start,
 * length and calendar back to the controls and decides whether saving is possible. The calendar
 * menu's values are positions in m_calendarRefs, so the two are filled together. Cancel and save
 * both end in the close callback, if one was given.
 */
#include "settings/widgets/TemplateEditor.h"

#include "core/L.h"
#include "core/NameStyle.h"
#include "events/DuplicateMerge.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/TargetChoices.h"
#include "settings/widgets/ChoiceMenu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Kept in ascending order, since durations() sorts only when it adds a value.
constexpr int kDurations[] = {15, 30, 45, 60, 90, 120, 180, 240, 480};

QLabel* bodyLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(UIType::body());
    return label;
}

} // namespace

// The original stays untouched beside the draft, so that canSave() can tell whether anything
// changed.
TemplateEditor::TemplateEditor(AppModel& model, const EventTemplate& tmpl, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_model(model), m_original(tmpl), m_draft(tmpl), m_close(std::move(close))
{
    setObjectName(QStringLiteral("templateEditor"));
    setFixedWidth(kWidth - 32);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = new QLabel(L(QStringLiteral("テンプレートを編集")));
    heading->setFont(UIType::heading());
    column->addWidget(heading);

    const auto field = [](const QString& text, const QString& placeholder) {
        auto* edit = new QLineEdit(text);
        edit->setPlaceholderText(placeholder);
        edit->setAccessibleName(placeholder);
        edit->setFont(UIType::body());
        return edit;
    };
    m_title = field(m_draft.title, L(QStringLiteral("タイトル")));
    // textEdited fires for the user's edits only, not for a setText() from code.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.title = text;
        refresh();
    });
    column->addWidget(m_title);
    m_location = field(m_draft.location, L(QStringLiteral("場所")));
    connect(m_location, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.location = text;
        refresh();
    });
    column->addWidget(m_location);

    m_allDay = new QCheckBox(L(QStringLiteral("終日")));
    m_allDay->setFont(UIType::body());
    // Checked before the signal is connected: the handler calls refresh(), which uses the time
    // row, menus and save button that do not exist yet.
    m_allDay->setChecked(m_draft.isAllDay);
    connect(m_allDay, &QCheckBox::toggled, this, [this](bool on) {
        setAllDay(m_draft, on);
        refresh();
    });
    column->addWidget(m_allDay);

    m_timeRow = new QWidget;
    auto* time = new QHBoxLayout(m_timeRow);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(12);
    time->addWidget(bodyLabel(L(QStringLiteral("開始"))));
    m_start = new QTimeEdit;
    m_start->setDisplayFormat(QStringLiteral("H:mm"));
    m_start->setFont(UIType::body());
    connect(m_start, &QTimeEdit::timeChanged, this, [this](QTime t) {
        // Minutes since midnight: 9:30 becomes 570.
        m_draft.startMinute = t.hour() * 60 + t.minute();
        refresh();
    });
    time->addWidget(m_start);
    time->addWidget(bodyLabel(L(QStringLiteral("長さ"))));
    m_duration = new ChoiceMenu([this](const QVariant& v) {
        m_draft.duration = v.toInt();
        refresh();
    });
    time->addWidget(m_duration);
    time->addStretch(1);
    column->addWidget(m_timeRow);

    auto* calendarRow = new QHBoxLayout;
    calendarRow->setSpacing(12);
    calendarRow->addWidget(bodyLabel(L(QStringLiteral("カレンダー"))));
    m_calendar = new ChoiceMenu([this](const QVariant& v) {
        // value() gives an empty reference for a position outside the list, the same as entry 0,
        // the default calendar.
        m_draft.calendar = m_calendarRefs.value(v.toInt());
        refresh();
    });
    calendarRow->addWidget(m_calendar);
    calendarRow->addStretch(1);
    column->addLayout(calendarRow);
    fillCalendars();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(L(QStringLiteral("キャンセル")));
    cancel->setShortcut(Qt::Key_Escape);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_close)
            m_close();
    });
    buttons->addWidget(cancel);
    m_save = new QPushButton(L(QStringLiteral("保存")));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!canSave(m_draft, m_original))
            return;
        // The title is saved as typed; the form leaves notes, alarm and link as they were.
        m_model.updateTemplate(m_draft);
        if (m_close)
            m_close();
    });
    // Return goes through the button's click(), which does nothing while the button is disabled,
    // so keyboard and mouse follow the same rule.
    connect(m_title, &QLineEdit::returnPressed, m_save, &QPushButton::click);
    connect(m_location, &QLineEdit::returnPressed, m_save, &QPushButton::click);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    // Gives the start, length and calendar their first values, so it must come after all controls
    // are made and fillCalendars() has run.
    refresh();
}

QList<int> TemplateEditor::durations(const EventTemplate& draft)
{
    QList<int> out(std::begin(kDurations), std::end(kDurations));
    // A stored 75 is placed between 60 and 90. An all-day draft is left out, so its 1440 does not
    // turn up among the choices.
    if (!draft.isAllDay && !out.contains(draft.duration)) {
        out.append(draft.duration);
        std::sort(out.begin(), out.end());
    }
    return out;
}

QString TemplateEditor::durationLabel(int minutes)
{
    // 45 gives "45分", 120 divides evenly into "2時間", and 90 falls through to "1時間30分".
    if (minutes < 60)
        return L(QStringLiteral("%@分"), QString::number(minutes));
    if (minutes % 60 == 0)
        return L(QStringLiteral("%@時間"), QString::number(minutes / 60));
    return L(QStringLiteral("%@時間%@分"), QString::number(minutes / 60), QString::number(minutes % 60));
}

void TemplateEditor::setAllDay(EventTemplate& draft, bool on)
{
    // Without this test, setting the state a draft already has would reset its length, for example
    // from 90 minutes to 60.
    if (draft.isAllDay == on)
        return;
    draft.isAllDay = on;
    if (on) {
        // One full day, 24 × 60 minutes, counted from midnight.
        draft.duration = 1440;
        draft.startMinute = 0;
    } else {
        // The earlier times are not remembered: a 90-minute draft at 9:30 switched on and off
        // again ends as 60 minutes at 0:00.
        draft.duration = 60;
    }
}

bool TemplateEditor::canSave(const EventTemplate& draft, const EventTemplate& original)
{
    // Trimming serves only the blank test and leaves the draft's title alone. Typing a change and
    // then taking it back makes the draft equal to the original, which disables saving again.
    return !trimmedTitle(draft.title).isEmpty() && draft != original;
}

void TemplateEditor::fillCalendars()
{
    QList<std::pair<QVariant, QString>> items;
    // Position 0 is the empty reference for the default calendar. Each later entry takes the
    // list's size as its value just before its reference is appended, so value and position agree:
    // the first calendar gets 1.
    m_calendarRefs = {std::nullopt};
    items.append({0, L(QStringLiteral("デフォルトのカレンダー"))});
    bool found = false;
    for (const CalInfo& c : TargetChoices::calendars(m_model.ordered(m_model.calendars()))) {
        items.append({static_cast<int>(m_calendarRefs.size()), nameStyle(c.ref.title)});
        m_calendarRefs.append(c.ref);
    }
    // Searches all the model's calendars, not just the choices listed above, so a calendar that
    // exists but is not offered is not labelled as absent from this computer.
    for (const CalInfo& c : m_model.calendars())
        found = found || (m_draft.calendar && c.ref == *m_draft.calendar);
    // A calendar this computer lacks stays selectable, so the choice keeps showing it.
    if (m_draft.calendar && !found) {
        items.append({static_cast<int>(m_calendarRefs.size()),
                      L(QStringLiteral("%@（このコンピュータにない）"), m_draft.calendar->title)});
        m_calendarRefs.append(m_draft.calendar);
    }
    m_calendar->setEntries(items);
}

void TemplateEditor::refresh()
{
    m_timeRow->setVisible(!m_draft.isAllDay);
    {
        // setTime() would otherwise emit timeChanged, whose handler writes the draft and calls
        // refresh() again.
        const QSignalBlocker block(m_start);
        // The remainder keeps the hour within what QTime accepts: 570 shows as 9:30, and 1500
        // would give hour 25 and show as 1:00.
        m_start->setTime(QTime(m_draft.startMinute / 60 % 24, m_draft.startMinute % 60));
    }
    QList<std::pair<QVariant, QString>> lengths;
    for (int m : durations(m_draft))
        lengths.append({m, durationLabel(m)});
    // Filled anew each time because the choices depend on the draft: once 60 is picked in place of
    // an unusual 75, the 75 drops out.
    m_duration->setEntries(lengths);
    m_duration->select(m_draft.duration);
    const auto at = m_calendarRefs.indexOf(m_draft.calendar);
    // A calendar without an entry selects an invalid value; falling back to 0 would present it as
    // the default calendar.
    m_calendar->select(at >= 0 ? QVariant(static_cast<int>(at)) : QVariant());
    m_save->setEnabled(canSave(m_draft, m_original));
}
