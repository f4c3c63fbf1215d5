/*
 * Edits one task through a draft. Each control writes its change into the draft, and where other
 * controls depend on it, refresh then sets them from the draft, so the draft and not the widgets
 * holds the truth. Saving turns the draft into an edited task, asks the host to close and only
 * then starts the write. Since the host may destroy the form on closing, saving and completing
 * copy what they need first.
 */
#include "tasks/widgets/TaskEditorForm.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kLabelWidth = 44;

// Labels draw with WindowText and buttons with ButtonText, so setting both lets one helper serve
// either.
void colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QHBoxLayout* flatRow(QWidget* w)
{
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    return r;
}

} // namespace

TaskEditorForm::TaskEditorForm(AppModel& model,
                               const TaskItem& task,
                               const QList<TaskList>& lists,
                               const std::optional<TaskEditDraft>& start,
                               QWidget* parent)
    : QWidget(parent), m_model(model), m_task(task), m_lists(lists),
      m_draft(start.value_or(TaskEditDraft::of(task, model.clock()(), model.calendar())))
{
    setObjectName(QStringLiteral("taskEditor"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    m_title = new QLineEdit(m_draft.title, this);
    m_title->setPlaceholderText(L(QStringLiteral("タイトル")));
    m_title->setFont(UIType::body());
    // Connected after the text is set, so filling the field does not run refresh before the other
    // controls exist.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_draft.title = t;
        refresh();
    });
    connect(m_title, &QLineEdit::returnPressed, this, &TaskEditorForm::save);
    column->addWidget(m_title);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    rows->addWidget(row(L(QStringLiteral("期限")), dueRow()));
    rows->addWidget(row(L(QStringLiteral("時刻")), timeRow()));
    m_list = new QComboBox(this);
    m_list->setFont(UIType::body());
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const TaskList& list : m_lists)
        m_list->addItem(list.title, list.id);
    m_list->setCurrentIndex(std::max(0, m_list->findData(m_draft.listID)));
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the box
    // leaves the draft's list alone.
    connect(m_list, &QComboBox::activated, this, [this](int i) { m_draft.listID = m_list->itemData(i).toString(); });
    rows->addWidget(row(L(QStringLiteral("リスト")), m_list));
    m_notes = new QPlainTextEdit(m_draft.notes, this);
    m_notes->setFont(UIType::body());
    m_notes->setFixedHeight(64);
    // No refresh here, as no other control shows anything that depends on the notes.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_draft.notes = m_notes->toPlainText(); });
    rows->addWidget(row(L(QStringLiteral("メモ")), m_notes));
    column->addLayout(rows);
    column->addWidget(buttons());

    // Must come after the rows and buttons are built, because it uses the widgets they create.
    refresh();
}

void TaskEditorForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The title takes the keyboard focus whenever the editor appears.
    m_title->setFocus();
}

QWidget* TaskEditorForm::row(const QString& label, QWidget* content)
{
    auto* w = new QWidget(this);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(10);
    auto* name = new QLabel(label, w);
    name->setFont(UIType::note());
    name->setFixedWidth(kLabelWidth);
    colour(name, Theme::current().secondary);
    // Top alignment keeps the label beside the first line of a tall field such as the notes.
    r->addWidget(name, 0, Qt::AlignTop);
    content->setParent(w);
    r->addWidget(content, 1);
    return w;
}

QWidget* TaskEditorForm::dueRow()
{
    auto* w = new QWidget(this);
    QHBoxLayout* r = flatRow(w);
    m_hasDue = new QCheckBox(w);
    m_hasDue->setAccessibleName(L(QStringLiteral("期限あり")));
    // clicked, unlike toggled, is not sent by setChecked, so refresh can set the box without
    // coming back here. Only the flag changes: the draft keeps its due, and switching off and on
    // again brings back the same day.
    connect(m_hasDue, &QCheckBox::clicked, this, [this](bool on) {
        m_draft.hasDue = on;
        refresh();
    });
    r->addWidget(m_hasDue);
    m_date = new QDateEdit(w);
    m_date->setCalendarPopup(true);
    m_date->setLocale(QLocale(AppLocale::localeId()));
    m_date->setDisplayFormat(QLocale(AppLocale::localeId()).dateFormat(QLocale::ShortFormat));
    connect(m_date, &QDateEdit::userDateChanged, this, [this](QDate d) {
        // The new day takes over the hour and minute of the old due: from 3 May 14:30, choosing 5
        // May gives 5 May 14:30.
        const DateParts at = m_model.calendar().parts(m_draft.due);
        m_draft.due = m_model.calendar().date(d.year(), d.month(), d.day(), at.hour, at.minute);
        refresh();
    });
    r->addWidget(m_date);
    m_overdue = new QLabel(L(QStringLiteral("期限超過")), w);
    m_overdue->setFont(UIType::note());
    colour(m_overdue, Theme::current().red);
    r->addWidget(m_overdue);
    r->addStretch(1);
    return w;
}

QWidget* TaskEditorForm::timeRow()
{
    auto* w = new QWidget(this);
    QHBoxLayout* r = flatRow(w);
    m_hasTime = new QCheckBox(w);
    m_hasTime->setAccessibleName(L(QStringLiteral("時刻あり")));
    connect(m_hasTime, &QCheckBox::clicked, this, [this](bool on) {
        // The draft decides what showing a time means; refresh then sets the box from its answer
        // rather than from the click.
        m_draft.setTimeShown(on);
        refresh();
    });
    r->addWidget(m_hasTime);
    m_time = new QTimeEdit(w);
    m_time->setDisplayFormat(QStringLiteral("H:mm"));
    connect(m_time, &QTimeEdit::userTimeChanged, this, [this](QTime t) {
        // Keeps the day and sets the seconds to zero: 5 May 14:30 with 9:15 entered becomes 5 May
        // 9:15:00.
        m_draft.due = m_model.calendar().atTime(m_draft.due, t.hour(), t.minute(), 0);
        refresh();
    });
    r->addWidget(m_time);
    r->addStretch(1);
    return w;
}

QWidget* TaskEditorForm::buttons()
{
    auto* w = new QWidget(this);
    QHBoxLayout* r = flatRow(w);
    m_save = new QPushButton(L(QStringLiteral("保存")), w);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &TaskEditorForm::save);
    r->addWidget(m_save);
    auto* complete = new QPushButton(L(QStringLiteral("完了にする")), w);
    connect(complete, &QPushButton::clicked, this, [this] {
        // Copies are taken because the form may be gone after closeRequested; no member may be
        // used past that point. The task is completed as it was opened, without the edits in the
        // draft.
        const TaskItem opened = m_task;
        AppModel& model = m_model;
        Q_EMIT closeRequested();
        TaskActions::complete(opened, model);
    });
    r->addWidget(complete);
    r->addStretch(1);
    auto* remove = new QPushButton(L(QStringLiteral("削除…")), w);
    remove->setFlat(true);
    colour(remove, Theme::current().red);
    // Nothing is deleted here; the host receives the request and handles it.
    connect(remove, &QPushButton::clicked, this, &TaskEditorForm::deleteRequested);
    r->addWidget(remove);
    return w;
}

void TaskEditorForm::refresh()
{
    const DateParts at = m_model.calendar().parts(m_draft.due);
    // Setting the date or time from code also sends the change signals, whose handlers write to
    // the draft and call refresh again. The blockers last to the end of the function.
    const QSignalBlocker blockDate(m_date);
    m_date->setDate(QDate(at.year, at.month, at.day));
    m_date->setEnabled(m_draft.hasDue);
    const QSignalBlocker blockTime(m_time);
    m_time->setTime(QTime(at.hour, at.minute));
    m_time->setEnabled(m_draft.timeShown());
    m_hasDue->setChecked(m_draft.hasDue);
    m_hasTime->setChecked(m_draft.timeShown());
    // Judged against the clock at the time of this call, so the label changes with an edit and not
    // by itself as time passes.
    m_overdue->setVisible(m_draft.overdue(m_model.clock()(), m_model.calendar()));
    m_save->setEnabled(m_draft.canSave());
}

void TaskEditorForm::save()
{
    // Return in the title field gets here without the button, so a disabled button alone would not
    // stop an unfinished draft.
    if (!m_draft.canSave())
        return;
    const TaskItem opened = m_task;
    const TaskEditDraft typed = m_draft;
    const TaskItem edited = typed.edited(opened, m_model.calendar());
    AppModel& model = m_model;
    // The popover closes at once; a failed save hands back what was typed, so nothing of it is lost.
    Q_EMIT closeRequested();
    // The result may arrive after the form is gone, so the callback owns copies of the handler,
    // the task and the draft and does not capture this. The handler is optional.
    TaskActions::save(opened, edited, typed.listID, model, [failed = m_failed, opened, typed](bool saved) {
        if (!saved && failed)
            failed(opened, typed);
    });
}
