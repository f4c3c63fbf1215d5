/*
 * Lets the user fill in a new task in a window-modal dialog and hands it to the tasks model. The
 * draft is the one source of truth: handlers write to it, and refresh() then sets the list, due
 * and time controls, the notes below them and the Add button from it. save() passes the draft on
 * and waits for a callback that either closes the sheet or shows the reason for the failure.
 * presentOn() ties the sheet to the model's addingTask flag, which is cleared when the dialog
 * finishes.
 */
#include "tasks/widgets/TaskEditorSheet.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TasksModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;
constexpr int kLabelWidth = 56;
// The warning colour of a target problem.
const QColor kOrange = QColor::fromRgb(255, 149, 0);

void colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QLabel* noteLabel(const QColor& c, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(UIType::note());
    label->setWordWrap(true);
    // Plain text keeps any markup in a message visible as typed instead of rendering it.
    label->setTextFormat(Qt::PlainText);
    colour(label, c);
    return label;
}

} // namespace

TaskEditorSheet::TaskEditorSheet(AppModel& model, TasksModel& tasks, QWidget* parent)
    : QDialog(parent), m_model(model), m_tasks(tasks),
      m_draft(NewTaskDraft::startingOn(model.clock()(), model.calendar()))
{
    setObjectName(QStringLiteral("taskEditorSheet"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);
    // A button that cannot be pressed must look so in either appearance.
    QPalette faint = palette();
    faint.setColor(QPalette::Disabled, QPalette::ButtonText, Theme::current().tertiary);
    setPalette(faint);
    // Without an id the draft keeps the list it started with, and refresh() decides whether a
    // problem is shown.
    if (const auto id = m_model.taskTarget(m_tasks.lists()).id())
        m_draft.listID = *id;
    // Lists that arrive while the sheet is open are offered at once; the default list is taken while the user
    // has chosen none.
    connect(&m_tasks, &TasksModel::listsChanged, this, [this] {
        if (m_draft.listID.isEmpty()) {
            if (const auto id = m_model.taskTarget(m_tasks.lists()).id())
                m_draft.listID = *id;
        }
        refresh();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* heading = new QLabel(L(QStringLiteral("タスクを追加")), this);
    heading->setFont(UIType::heading());
    column->addWidget(heading);

    m_title = new QLineEdit(this);
    m_title->setPlaceholderText(L(QStringLiteral("例: 見積書を送る")));
    m_title->setFont(UIType::body());
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_draft.title = t;
        refresh();
    });
    column->addWidget(row(L(QStringLiteral("タイトル")), m_title));

    column->addWidget(row(L(QStringLiteral("リスト")), listBox()));
    column->addWidget(row(L(QStringLiteral("期限")), dueRow()));
    column->addWidget(row(L(QStringLiteral("時刻")), timeRow()));

    m_notes = new QPlainTextEdit(this);
    m_notes->setFont(UIType::body());
    m_notes->setFixedHeight(64);
    // refresh() never writes the title or notes back, so typing does not lose the caret. Code that
    // changes either in the draft must therefore update the field itself.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_draft.notes = m_notes->toPlainText(); });
    column->addWidget(row(L(QStringLiteral("メモ")), m_notes, true));

    m_error = noteLabel(Theme::current().red, this);
    column->addWidget(m_error);

    column->addLayout(buttonRow());

    // refresh() touches controls from every row, so the first call has to wait until all of them
    // are built.
    refresh();
    m_title->setFocus();
}

QWidget* TaskEditorSheet::listBox()
{
    auto* lists = new QWidget(this);
    auto* listColumn = new QVBoxLayout(lists);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(4);
    m_list = new QComboBox(lists);
    m_list->setFont(UIType::body());
    // activated fires for a choice by the user, not when refresh() refills the box. The id must be
    // read before refresh(), because the indexes shift once the placeholder goes: a list picked at
    // index 2 then sits at index 1.
    connect(m_list, &QComboBox::activated, this, [this](int index) {
        m_draft.listID = m_list->itemData(index).toString();
        refresh();
    });
    listColumn->addWidget(m_list);
    m_listProblem = noteLabel(kOrange, lists);
    listColumn->addWidget(m_listProblem);
    return lists;
}

QHBoxLayout* TaskEditorSheet::buttonRow()
{
    auto* buttons = new QHBoxLayout;
    m_busy = new QLabel(QStringLiteral("…"), this);
    buttons->addWidget(m_busy);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(L(QStringLiteral("キャンセル")), this);
    cancel->setFont(UIType::body());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_add = new QPushButton(L(QStringLiteral("追加")), this);
    m_add->setObjectName(QStringLiteral("add"));
    m_add->setFont(UIType::body());
    // Enter in the title field presses this button; while it is disabled, nothing is saved.
    m_add->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, &TaskEditorSheet::save);
    buttons->addWidget(m_add);
    return buttons;
}

QWidget* TaskEditorSheet::row(const QString& label, QWidget* content, bool top)
{
    auto* w = new QWidget(this);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(12);
    auto* name = noteLabel(Theme::current().secondary, w);
    name->setText(label);
    name->setWordWrap(false);
    name->setFixedWidth(kLabelWidth);
    // With `top`, the label is aligned to the upper edge, and 4 pixels bring it nearer to the
    // first text line of a tall field such as the notes.
    name->setContentsMargins(0, top ? 4 : 0, 0, 0);
    r->addWidget(name, 0, top ? Qt::AlignTop : Qt::AlignVCenter);
    // The content may have been created as a child of the sheet; from here on the row owns it.
    content->setParent(w);
    r->addWidget(content, 1);
    return w;
}

// Makes one quick choice for the due day. `days` counts from today, so 0 is today and 1 is
// tomorrow, while a negative value means no due day. That case only clears hasDue: the day stays
// in the draft and the date field goes on showing it, faintly.
QPushButton* TaskEditorSheet::dueChoice(const QString& label, int days)
{
    auto* b = new QPushButton(label, this);
    b->setFont(UIType::note());
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, days] {
        if (days < 0)
            m_draft.hasDue = false;
        else
            m_draft.setDue(days, m_model.clock()(), m_model.calendar());
        refresh();
    });
    // The position carries the meaning: refresh() matches button i with day i - 1. The calls in
    // dueRow() must therefore stay in the order none, today, tomorrow, and a new choice needs the
    // next day in sequence or a different mapping there.
    m_dueChoices.append(b);
    return b;
}

QWidget* TaskEditorSheet::dueRow()
{
    auto* w = new QWidget(this);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    r->addWidget(dueChoice(L(QStringLiteral("なし")), -1));
    r->addWidget(dueChoice(L(QStringLiteral("今日")), 0));
    r->addWidget(dueChoice(L(QStringLiteral("明日")), 1));
    m_date = new QDateEdit(w);
    m_date->setCalendarPopup(true);
    m_date->setToolTip(L(QStringLiteral("日付を選択")));
    m_date->setLocale(QLocale(AppLocale::localeId()));
    m_date->setDisplayFormat(QLocale(AppLocale::localeId()).dateFormat(QLocale::ShortFormat));
    // This signal also fires when code sets the date, which is why refresh() blocks it; only a
    // change by the user should reach pickDay().
    connect(m_date, &QDateEdit::userDateChanged, this, [this](QDate d) {
        m_draft.pickDay(m_model.calendar().date(d.year(), d.month(), d.day()), m_model.calendar());
        refresh();
    });
    r->addWidget(m_date);
    r->addStretch(1);
    return w;
}

QWidget* TaskEditorSheet::timeRow()
{
    auto* w = new QWidget(this);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    m_timed = new QCheckBox(w);
    m_timed->setAccessibleName(L(QStringLiteral("時刻あり")));
    // clicked, unlike toggled, is silent when refresh() calls setChecked(), so this box needs no
    // signal blocker.
    connect(m_timed, &QCheckBox::clicked, this, [this](bool on) {
        m_draft.setTimed(on, m_model.clock()(), m_model.calendar());
        refresh();
    });
    r->addWidget(m_timed);
    m_time = new QTimeEdit(w);
    m_time->setDisplayFormat(QStringLiteral("H:mm"));
    connect(m_time, &QTimeEdit::userTimeChanged, this, [this](QTime t) {
        m_draft.pickTime(t.hour(), t.minute(), m_model.clock()(), m_model.calendar());
        refresh();
    });
    r->addWidget(m_time);
    r->addStretch(1);
    return w;
}

// Rewrites the controls from the draft and the tasks model. It runs after nearly every edit, so
// nothing it sets may come back as a user edit.
void TaskEditorSheet::refresh()
{
    const Theme& theme = Theme::current();
    const Instant now = m_model.clock()();
    const AppCalendar& cal = m_model.calendar();

    const QSignalBlocker blockList(m_list);
    m_list->clear();
    // The placeholder is offered only while no list is chosen; after a choice it is gone and
    // cannot be picked again.
    if (m_draft.listID.isEmpty())
        m_list->addItem(L(QStringLiteral("選択してください")), QString());
    for (const TaskList& list : m_tasks.lists())
        m_list->addItem(list.title, list.id);
    m_list->setCurrentIndex(std::max(0, m_list->findData(m_draft.listID)));
    // The problem concerns the default target, so it is asked for only while the draft has no
    // list. Choosing one by hand hides the note.
    const std::optional<QString> problem =
        m_draft.listID.isEmpty() ? m_model.taskTarget(m_tasks.lists()).problem() : std::nullopt;
    m_listProblem->setText(problem.value_or(QString()));
    m_listProblem->setVisible(problem.has_value());

    const std::optional<int> chosen = m_draft.chosenDay(now, cal);
    for (int i = 0; i < m_dueChoices.size(); ++i) {
        // Day 1 lights index 2, tomorrow. An empty `chosen` equals no number, so a day without a
        // button of its own can leave all of them unlit.
        const bool on = chosen == i - 1;
        // HexArgb keeps the 0.14 opacity in the style sheet; the default form of name() drops the
        // alpha.
        m_dueChoices[i]->setStyleSheet(
            QStringLiteral("QPushButton { border: none; border-radius: 4px; padding: 4px 10px; color: %1; "
                           "background: %2; }")
                .arg(on ? QStringLiteral("white") : theme.primary.name(),
                     on ? theme.accent.name() : Theme::withOpacity(theme.secondary, 0.14).name(QColor::HexArgb)));
    }
    const DateParts day = cal.parts(m_draft.due);
    // Without the two blockers, setting the date or time here would run pickDay() or pickTime()
    // and change the draft that is being shown.
    const QSignalBlocker blockDate(m_date);
    m_date->setDate(QDate(day.year, day.month, day.day));
    const QSignalBlocker blockTime(m_time);
    m_time->setTime(QTime(m_draft.hour, m_draft.minute));
    m_timed->setChecked(m_draft.withTime());
    // Controls that do not count yet stay usable but faint.
    for (auto [control, live] : {std::pair<QWidget*, bool>{m_date, m_draft.hasDue}, {m_time, m_draft.withTime()}}) {
        QPalette p = control->palette();
        p.setColor(QPalette::Text, live ? theme.primary : Theme::withOpacity(theme.primary, 0.55));
        control->setPalette(p);
    }

    // Relies on save() clearing the text first, so an old failure disappears as soon as a new
    // attempt starts.
    m_error->setVisible(!m_error->text().isEmpty());
    m_busy->setVisible(m_saving);
    m_add->setEnabled(m_draft.canSave() && !m_saving);
}

void TaskEditorSheet::save()
{
    // The method is public and can be called without the button, so it checks the same two
    // conditions that enable it. m_saving also stops a second add of the same task while the first
    // is under way.
    if (!m_draft.canSave() || m_saving)
        return;
    // Flag, cleared error and refresh come before add(), so the Add button is already disabled
    // when the request starts, and a callback that ran at once would still find the right state.
    m_saving = true;
    m_error->clear();
    refresh();
    // Cancel stays enabled during a save, so the sheet may be gone when the answer arrives. The
    // callback then does nothing; closing the sheet does not call back the add.
    QPointer<TaskEditorSheet> self(this);
    m_tasks.add(NewTaskDraft::trimmedTitle(m_draft.title),
                m_draft.notes,
                m_draft.dueValue(m_model.calendar()),
                m_draft.withTime(),
                m_draft.listID,
                [self](bool added) {
                    if (!self)
                        return;
                    // Reset before the refresh below, which would otherwise leave the Add button
                    // disabled and prevent another try.
                    self->m_saving = false;
                    if (added) {
                        self->accept();
                        return;
                    }
                    // Everything typed stays; the task model's own text says why.
                    self->m_error->setText(self->m_tasks.flash() ? self->m_tasks.flash()->text : QString());
                    self->refresh();
                });
}

void TaskEditorSheet::presentOn(QWidget& window, AppModel& model, TasksModel& tasks)
{
    // The connection lasts as long as `window`. Both models are captured by reference and have to
    // outlive it.
    QObject::connect(&tasks, &TasksModel::addingTaskChanged, &window, [&window, &model, &tasks] {
        // A change to false is passed over, and so is a new request while a sheet already exists
        // under the window.
        if (!tasks.addingTask() || window.findChild<TaskEditorSheet*>())
            return;
        auto* sheet = new TaskEditorSheet(model, tasks, &window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // finished comes after both accept and reject, so an added and a cancelled task clear the
        // request alike. Left set, the flag could not signal the next request as a change.
        QObject::connect(sheet, &QDialog::finished, &tasks, [&tasks] { tasks.setAddingTask(false); });
        sheet->open();
    });
}
