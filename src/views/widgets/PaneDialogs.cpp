/*
 * Turns the model's pending values into message boxes and the user's answer into model calls. A
 * change signal reaches follow(), which picks the kind wanted, closes a box of another kind and
 * calls the matching show method; that method builds the box with makeBox(), wires its buttons and
 * hands it to present(). When the user closes the box, present() resets the pending value.
 * m_dialog and m_kind describe the box on screen and have to change together with it, as follow()
 * relies on them to tell whether anything is left to do.
 */
#include "views/widgets/PaneDialogs.h"

#include "core/L.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int kShift = 1;
constexpr int kBulk = 2;
constexpr int kDelete = 3;
constexpr int kListedTitles = 8;

QMessageBox* makeBox(QWidget* pane, const QString& title, const QString& message)
{
    // A sheet of the pane's window, like every other sheet of the app.
    auto* box = new QMessageBox(pane->window());
    box->setObjectName(QStringLiteral("paneDialog"));
    box->setIcon(QMessageBox::Warning);
    box->setText(title);
    box->setInformativeText(message);
    // Window modality goes with open() in present(), which returns at once, so answers arrive
    // through signals and not as a return value.
    box->setWindowModality(Qt::WindowModal);
    // The box deletes itself once closed; m_dialog is a QPointer and so cannot dangle afterwards.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

PaneDialogs::PaneDialogs(AppModel& model, QWidget* pane) : QObject(pane), m_model(model), m_pane(pane)
{
    for (auto signal :
         {&AppModel::pendingShiftChanged, &AppModel::pendingBulkDeleteChanged, &AppModel::pendingDeleteChanged})
        connect(&m_model, signal, this, &PaneDialogs::follow);
}

QString PaneDialogs::bulkDeleteMessage(const QList<EventInfo>& events)
{
    QStringList titles;
    for (int i = 0; i < std::min<qsizetype>(events.size(), kListedTitles); ++i)
        titles << events[i].title;
    QString text = titles.join(QStringLiteral("、"));
    // Eight events are listed without the suffix; nine give eight titles and the suffix.
    if (events.size() > kListedTitles)
        text += L(QStringLiteral(" ほか"));
    return text + L(QStringLiteral(
                        "。同期しているカレンダー（iCloud・Google など）からも削除されます。繰り返しの予定は、選んだ回"
                        "だけを削除します。削除の直後なら %@ で元に戻せます。"),
                    QStringLiteral("Ctrl+Z"));
}

// The order is a contract with showDelete(), which pairs each text with an edit span by index and
// takes the last one as cancel.
QStringList PaneDialogs::deleteButtons(const EventInfo& event)
{
    if (event.isRecurring)
        return {L(QStringLiteral("この回だけ削除")),
                L(QStringLiteral("これ以降をすべて削除")),
                L(QStringLiteral("キャンセル"))};
    return {L(QStringLiteral("削除")), L(QStringLiteral("キャンセル"))};
}

// Shows one dialog at a time, with a move before a bulk delete before a single delete. If a move
// and a single delete are both pending, wanted is 1; once the move is cleared and signalled, the
// next call gets 3 and shows the delete.
void PaneDialogs::follow()
{
    // A value cleared elsewhere closes its dialog; a new value opens one when none is up.
    const int wanted = m_model.pendingShift()        ? kShift
                       : m_model.pendingBulkDelete() ? kBulk
                       : m_model.pendingDelete()     ? kDelete
                                                     : 0;
    if (m_dialog && wanted == m_kind)
        return;
    closeDialog();
    m_kind = wanted;
    if (wanted == kShift)
        showShift(*m_model.pendingShift());
    else if (wanted == kBulk)
        showBulkDelete(*m_model.pendingBulkDelete());
    else if (wanted == kDelete)
        showDelete(*m_model.pendingDelete());
}

void PaneDialogs::closeDialog()
{
    if (!m_dialog)
        return;
    QMessageBox* box = m_dialog;
    // Forgotten and disconnected before close(), because closing emits finished, whose handler
    // would clear a pending value that may still be waiting behind one of higher rank.
    m_dialog = nullptr;
    box->disconnect(this);
    box->close();
}

void PaneDialogs::present(QMessageBox* box, std::function<void()> clear)
{
    m_dialog = box;
    // Escape, the window's close button or any other way out clears only the pending value.
    connect(box, &QMessageBox::finished, this, [this, box, clear] {
        // The state is reset before clear(), since clearing makes the model signal and can run
        // follow() again, which must not find this box still recorded. The comparison keeps a
        // newer box from being forgotten.
        if (m_dialog == box) {
            m_dialog = nullptr;
            m_kind = 0;
        }
        clear();
    });
    box->open();
}

void PaneDialogs::showShift(const AppModel::ShiftRequest& request)
{
    auto* box = makeBox(m_pane, L(QStringLiteral("繰り返しの予定です。どこまで移動しますか？")), QString());
    // The request is copied into the closure, so the move keeps its data after this call returns
    // and after the pending value is cleared.
    const auto run = [this, request](EditSpan span) {
        m_model.shift(request.event, request.startDelta, request.endDelta, span);
    };
    connect(box->addButton(L(QStringLiteral("この回だけ")), QMessageBox::AcceptRole),
            &QPushButton::clicked,
            this,
            [run] { run(EditSpan::ThisEvent); });
    connect(box->addButton(L(QStringLiteral("これ以降すべて")), QMessageBox::AcceptRole),
            &QPushButton::clicked,
            this,
            [run] { run(EditSpan::FutureEvents); });
    // Cancel needs no click handler: closing the box is enough for present() to clear the pending
    // value.
    box->setEscapeButton(box->addButton(L(QStringLiteral("キャンセル")), QMessageBox::RejectRole));
    present(box, [this] { m_model.setPendingShift(std::nullopt); });
}

void PaneDialogs::showBulkDelete(const QList<EventInfo>& events)
{
    const QString count = QString::number(events.size());
    auto* box =
        makeBox(m_pane, L(QStringLiteral("選択した%@件の予定を削除しますか？"), count), bulkDeleteMessage(events));
    connect(box->addButton(L(QStringLiteral("%@件を削除"), count), QMessageBox::DestructiveRole),
            &QPushButton::clicked,
            this,
            [this] {
                if (const auto pending = m_model.pendingBulkDelete())
                    m_model.deleteMany(*pending);
            });
    box->setEscapeButton(box->addButton(L(QStringLiteral("キャンセル")), QMessageBox::RejectRole));
    present(box, [this] { m_model.setPendingBulkDelete(std::nullopt); });
}

void PaneDialogs::showDelete(const EventInfo& event)
{
    const QString message =
        L(QStringLiteral("「%@」から「%@」を削除しますか？同期しているカレンダー（iCloud・Google など）か"
                         "らも削除されます。削除の直後なら %@ で元に戻せます（出席者のいる予定は、出"
                         "席者は戻りません）。"),
          m_model.calendarName(event),
          event.title,
          QStringLiteral("Ctrl+Z"));
    auto* box = makeBox(m_pane, L(QStringLiteral("この予定を削除しますか？")), message);
    const QStringList texts = deleteButtons(event);
    const QList<EditSpan> spans = {EditSpan::ThisEvent, EditSpan::FutureEvents};
    // Stops before the last text, which is cancel. A plain event has two texts, so only i = 0
    // runs, with ThisEvent; a repeating one has three, so i = 1 adds FutureEvents.
    for (int i = 0; i + 1 < texts.size(); ++i) {
        const EditSpan span = spans[i];
        connect(box->addButton(texts[i], QMessageBox::DestructiveRole),
                &QPushButton::clicked,
                this,
                [this, event, span] { m_model.deleteEvent(event, span); });
    }
    box->setEscapeButton(box->addButton(texts.last(), QMessageBox::RejectRole));
    present(box, [this] { m_model.setPendingDelete(std::nullopt); });
}
