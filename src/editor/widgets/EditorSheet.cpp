/*
 * Shows the editor dialog: the form on top, then the problem lines, the commit and cancel buttons
 * and, for a writable existing event, the delete button. The sheet owns the editor state and the
 * form edits it in place; each edit comes back as edited() and refreshes the lower part.
 * Committing leads to create() or save(), with a question first when the state asks for a span. A
 * successful change, a cancel or a closed window all end in finish(), which runs its steps once; a
 * failed change keeps the sheet open with an error line.
 */
#include "editor/widgets/EditorSheet.h"

#include "core/L.h"
#include "editor/widgets/EditorForm.h"
#include "editor/widgets/EditorLook.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/widgets/PaneDialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double kWidth = 420;
constexpr int kPadding = 24;
constexpr int kCommitWidth = 140;

QLabel* redLine(QWidget* parent)
{
    QLabel* label = EditorLook::note(QString(), &Theme::red, parent);
    label->hide();
    return label;
}

} // namespace

// m_state must have its final value before build(), because the form keeps a reference to it and
// reads it while it is constructed. The window title is set once and does not follow later typing.
EditorSheet::EditorSheet(AppModel& model, EditorState state, Close close, QWidget* parent)
    : QDialog(parent), m_model(model), m_state(std::move(state)), m_close(std::move(close))
{
    setObjectName(QStringLiteral("eventEditor"));
    setWindowTitle(m_state.isNew() ? L(QStringLiteral("新規予定")) : m_state.draft().title);
    setAutoFillBackground(true);
    build();
}

EditorSheet::EditorSheet(AppModel& model, const EventInfo& event, Close close, QWidget* parent)
    : EditorSheet(model,
                  EditorState(event, model.calendar(), model.prefs().alarmTimed, model.prefs().alarmAllDay),
                  std::move(close),
                  parent)
{
}

EditorSheet::EditorSheet(AppModel& model, const NewEvent& event, Close close, QWidget* parent)
    : EditorSheet(model,
                  EditorState(event.draft, model.calendar(), model.prefs().alarmTimed, model.prefs().alarmAllDay),
                  std::move(close),
                  parent)
{
}

EditorSheet::~EditorSheet() = default;

bool EditorSheet::readOnly() const
{
    return m_form->readOnly();
}

void EditorSheet::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    // Ties the dialog to its layout's size hint, so it grows and shrinks as the problem lines and
    // the optional rows come and go.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // The form's width without the padding on both sides: at a scaled width of 420 this is 420 -
    // 48 = 372. The wrapping lines need the same fixed width to work out their height.
    const int inner = int(UIType::scaled(kWidth)) - 2 * kPadding;
    m_form = new EditorForm(m_model, m_state, this);
    m_form->setFixedWidth(inner);
    column->addWidget(m_form);
    m_invalidLine = redLine(this);
    m_invalidLine->setText(L(QStringLiteral("終了が開始より前になっています")));
    m_invalidLine->setFixedWidth(inner);
    column->addSpacing(10);
    column->addWidget(m_invalidLine);
    m_errorLine = redLine(this);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setFixedWidth(inner);
    column->addWidget(m_errorLine);
    column->addSpacing(8);
    column->addWidget(buildButtons());
    if (!m_state.isNew() && !readOnly())
        column->addWidget(buildDelete());
    // The repeat and alert popovers and the hosted-calendar section plug into the form here (EditorForm's
    // repeatEndRow(), setRepeatPopover(), setAlertPopover(), hostedSection()).
    connect(m_form, &EditorForm::edited, this, [this] {
        updateBottom();
        Q_EMIT draftChanged();
    });
    updateBottom();
}

QWidget* EditorSheet::buildButtons()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    // In a read-only sheet the commit button is the close button, and m_cancel stays null.
    if (readOnly()) {
        m_commit = new QPushButton(L(QStringLiteral("閉じる")), box);
        connect(m_commit, &QPushButton::clicked, this, &EditorSheet::cancel);
    } else {
        m_cancel = new QPushButton(L(QStringLiteral("キャンセル")), box);
        m_cancel->setObjectName(QStringLiteral("cancelButton"));
        // Buttons in a dialog are auto-default unless told otherwise, and would take over Enter
        // when focused. This leaves Enter to the commit button.
        m_cancel->setAutoDefault(false);
        m_cancel->setFont(UIType::body());
        connect(m_cancel, &QPushButton::clicked, this, &EditorSheet::cancel);
        row->addWidget(m_cancel);
        m_commit = new QPushButton(m_state.isNew() ? L(QStringLiteral("予定を追加")) : L(QStringLiteral("保存")), box);
        m_commit->setMinimumWidth(kCommitWidth);
        connect(m_commit, &QPushButton::clicked, this, &EditorSheet::commit);
    }
    m_commit->setObjectName(QStringLiteral("commitButton"));
    m_commit->setFont(UIType::body());
    m_commit->setDefault(true);
    row->addWidget(m_commit);
    row->addStretch(1);
    return box;
}

QWidget* EditorSheet::buildDelete()
{
    m_deleteSection = new QWidget(this);
    auto* column = new QVBoxLayout(m_deleteSection);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(10);
    column->addWidget(EditorLook::divider(m_deleteSection));
    m_delete = new QPushButton(L(QStringLiteral("この予定を削除")), m_deleteSection);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setFlat(true);
    m_delete->setAutoDefault(false);
    m_delete->setFont(UIType::body());
    m_delete->setCursor(Qt::PointingHandCursor);
    EditorLook::tintButton(m_delete, QStringLiteral("delete"), &Theme::red);
    column->addWidget(m_delete, 0, Qt::AlignHCenter);
    connect(m_delete, &QPushButton::clicked, this, &EditorSheet::askDelete);
    return m_deleteSection;
}

// Brings the problem lines and the commit button in line with the state. Committing needs a valid
// draft and a chosen calendar; the close button of a read-only sheet is left enabled.
void EditorSheet::updateBottom()
{
    const bool invalid = m_state.invalid();
    m_invalidLine->setVisible(invalid);
    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    if (!readOnly())
        m_commit->setEnabled(!invalid && !m_state.draft().calendarID.isEmpty());
}

void EditorSheet::setError(const std::optional<QString>& text)
{
    m_error = text;
    updateBottom();
}

// For changes made to the state outside the form. sync() does not emit edited(), so the lower part
// and draftChanged() are handled here.
void EditorSheet::refresh()
{
    if (m_closed)
        return;
    m_form->sync();
    updateBottom();
    Q_EMIT draftChanged();
}

void EditorSheet::commit()
{
    if (m_closed)
        return;
    if (readOnly()) {
        finish();
        return;
    }
    // The button's enabled state doubles as the validity check, which also covers a commit() that
    // did not come from a click.
    if (!m_commit->isEnabled())
        return;
    if (m_state.isNew()) {
        create();
    } else if (m_state.saveStep() == EditorState::SaveStep::AskSpan) {
        askSpan();
    } else {
        save(EditSpan::ThisEvent);
    }
}

void EditorSheet::cancel()
{
    finish();
}

// Leads to finish() instead of the base class, so that closing() and the close callback still run.
void EditorSheet::reject()
{
    // Escape: a dialog on top goes first; the sheet itself drops the draft.
    finish();
}

// Returns true only if the model accepted the event, in which case the sheet is already finished.
// On failure the draft stays for another try.
bool EditorSheet::create()
{
    if (m_closed || !m_state.isNew())
        return false;
    if (m_model.create(m_state.draft().withoutGoogle())) {
        finish();
        return true;
    }
    showFailure();
    return false;
}

bool EditorSheet::save(EditSpan span)
{
    if (m_closed || !m_state.event())
        return false;
    if (m_model.save(*m_state.event(), m_state.draft().withoutGoogle(), span)) {
        finish();
        return true;
    }
    showFailure();
    return false;
}

bool EditorSheet::remove(EditSpan span)
{
    if (m_closed || !m_state.event())
        return false;
    if (m_model.deleteEvent(*m_state.event(), span)) {
        finish();
        return true;
    }
    showFailure();
    return false;
}

void EditorSheet::showFailure()
{
    // The model has shown its error line; the sheet keeps the draft and repeats the line.
    setError(m_model.flash() ? std::optional<QString>(m_model.flash()->text) : std::nullopt);
}

// Prepares a warning box that deletes itself when closed. It is remembered in m_dialog so that
// finish() can close it along with the sheet.
QMessageBox* EditorSheet::makeBox(const QString& title, const QString& message)
{
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("editorDialog"));
    box->setIcon(QMessageBox::Warning);
    box->setText(title);
    box->setInformativeText(message);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = box;
    return box;
}

QString EditorSheet::spanTitle() const
{
    return m_state.repeatChanged() ? L(QStringLiteral("繰り返しを変更すると、これ以降のすべての回が変更されます。"))
                                   : L(QStringLiteral("繰り返しの予定です。どこまで変更しますか？"));
}

QStringList EditorSheet::spanButtons() const
{
    if (m_state.repeatChanged())
        return {L(QStringLiteral("これ以降すべてを変更")), L(QStringLiteral("キャンセル"))};
    return {L(QStringLiteral("この回だけ")), L(QStringLiteral("これ以降すべて")), L(QStringLiteral("キャンセル"))};
}

// Offers one button per possible span and saves with the one clicked. The texts run parallel to
// the spans, with cancel as an extra last entry: a changed repeat rule gives one span and two
// texts, otherwise there are two spans and three texts.
void EditorSheet::askSpan()
{
    QMessageBox* box = makeBox(spanTitle(), QString());
    const QStringList texts = spanButtons();
    const QList<EditSpan> spans = m_state.repeatChanged()
                                      ? QList<EditSpan>{EditSpan::FutureEvents}
                                      : QList<EditSpan>{EditSpan::ThisEvent, EditSpan::FutureEvents};
    for (int i = 0; i < spans.size(); ++i) {
        const EditSpan span = spans[i];
        QPushButton* b = box->addButton(texts[i], QMessageBox::AcceptRole);
        connect(b, &QPushButton::clicked, this, [this, span] { save(span); });
    }
    box->setEscapeButton(box->addButton(texts.last(), QMessageBox::RejectRole));
    // open() returns at once; the answer arrives later through the button connections.
    box->open();
}

void EditorSheet::askDelete()
{
    if (m_closed || !m_state.event() || readOnly())
        return;
    const EventInfo event = *m_state.event();
    QMessageBox* box =
        makeBox(L(QStringLiteral("「%@」を削除しますか？"), event.title),
                L(QStringLiteral("同期しているカレンダー（iCloud・Google など）からも削除されます。削除の直後なら "
                                 "%@ で元に戻せます（出席者のいる予定は、出席者は戻りません）。"),
                  QStringLiteral("Ctrl+Z")));
    const QStringList texts = PaneDialogs::deleteButtons(event);
    const QList<EditSpan> spans = {EditSpan::ThisEvent, EditSpan::FutureEvents};
    // The last text is the cancel button, so the loop stops before it. Two texts offer only
    // ThisEvent, three add FutureEvents; `spans` has no entry for more.
    for (int i = 0; i + 1 < texts.size(); ++i) {
        const EditSpan span = spans[i];
        connect(box->addButton(texts[i], QMessageBox::DestructiveRole), &QPushButton::clicked, this, [this, span] {
            remove(span);
        });
    }
    box->setEscapeButton(box->addButton(texts.last(), QMessageBox::RejectRole));
    box->open();
}

// m_closed is set first, so a nested call, for instance from closeEvent(), returns at once.
// closing() goes out before m_close, which lets the presenter drop the sheet before the model's
// property is cleared. The result is Rejected even after a successful save, so it says nothing
// about the outcome.
void EditorSheet::finish()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_dialog)
        m_dialog->close();
    Q_EMIT closing();
    // `close` clears the model's property; the presenter then lets the sheet go.
    if (m_close)
        m_close();
    QDialog::done(QDialog::Rejected);
}

// Runs `work` after a delay unless the sheet has gone by then. The timer is bound to the sheet and
// ends with it; the isClosed() test covers a sheet that is finished but not yet deleted.
void EditorSheet::later(int ms, std::function<void(EditorSheet&)> work)
{
    QPointer<EditorSheet> self(this);
    QTimer::singleShot(ms, this, [self, work = std::move(work)] {
        if (self && !self->isClosed())
            work(*self);
    });
}

void EditorSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus is placed on the first show only, so a later show event does not pull it away from
    // the field in use.
    if (m_shown)
        return;
    m_shown = true;
    if (m_state.isNew())
        m_form->titleField()->setFocus(Qt::OtherFocusReason);
    else
        m_commit->setFocus(Qt::OtherFocusReason);
}

// Closing the window takes the same path as cancel. When finish() itself caused the close,
// m_closed makes this call do nothing.
void EditorSheet::closeEvent(QCloseEvent* event)
{
    finish();
    event->accept();
}
