#pragma once

#include "editor/EditorState.h"
#include "events/EditSpan.h"
#include "events/NewEvent.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QUuid>
#include <functional>

class AppModel;
class EditorForm;
class QLabel;
class QPushButton;

/// The event editor: a window-modal sheet over the calendar window in which one event is created or edited in
/// full. Nothing is written until "予定を追加" or "保存"; the model writes, keeps the undo entry and shows the
/// result line, and on a refusal the sheet stays open and repeats that line in red.
///
/// The sheet closes only through `close` (given by whoever presents it): after a successful create, save or
/// delete, "キャンセル" / Escape, or "閉じる". Once closed it ignores everything that still arrives for it.
class EditorSheet : public QDialog {
    Q_OBJECT
public:
    using Close = std::function<void()>;

    /// An existing occurrence; read-only when its calendar cannot be written.
    EditorSheet(AppModel& model, const EventInfo& event, Close close, QWidget* parent = nullptr);
    /// A new event whose draft arrives complete.
    EditorSheet(AppModel& model, const NewEvent& event, Close close, QWidget* parent = nullptr);
    ~EditorSheet() override;

    AppModel& model() const { return m_model; }
    EditorState& state() { return m_state; }
    const EditorState& state() const { return m_state; }
    EditorForm* form() const { return m_form; }
    /// Names this sheet as the owner of the model's live repeat preview.
    const QUuid& previewToken() const { return m_previewToken; }
    bool readOnly() const;
    bool isClosed() const { return m_closed; }

    /// The red line under the form after a refused write; none before.
    const std::optional<QString>& error() const { return m_error; }
    void setError(const std::optional<QString>& text);

    /// Return: creates, saves (asking for the span of a changed series) or closes a read-only sheet.
    void commit();
    /// "キャンセル", Escape, "閉じる": drops the draft.
    void cancel();
    /// "この予定を削除": asks, then deletes.
    void askDelete();
    /// Writes the draft with `span`; closes on success, shows the model's line otherwise.
    bool save(EditSpan span);
    bool create();
    bool remove(EditSpan span);
    /// Closes the sheet through `close`; nothing after the first call.
    void finish();
    /// Runs `work` on this sheet after `ms`, unless the sheet has closed by then: a late answer never reaches a
    /// closed sheet.
    void later(int ms, std::function<void(EditorSheet&)> work);
    /// Shows the state again after it was changed from outside the form (a popover, automation).
    void refresh();

    /// The confirmation on screen (span or delete), or null.
    QMessageBox* dialog() const { return m_dialog; }
    /// The buttons of the span dialog for this draft, cancel last.
    QStringList spanButtons() const;
    QString spanTitle() const;

    QPushButton* commitButton() const { return m_commit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* invalidLine() const { return m_invalidLine; }
    QLabel* errorLine() const { return m_errorLine; }
    /// The delete section; null for a new or read-only event.
    QWidget* deleteSection() const { return m_deleteSection; }
    QPushButton* deleteButton() const { return m_delete; }

    void reject() override;

Q_SIGNALS:
    /// The draft changed (through the form or refresh()).
    void draftChanged();
    /// The sheet is closing; its state is still readable.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EditorSheet(AppModel& model, EditorState state, Close close, QWidget* parent);
    void build();
    QWidget* buildButtons();
    QWidget* buildDelete();
    void updateBottom();
    void askSpan();
    QMessageBox* makeBox(const QString& title, const QString& message);
    /// After a refused write: the model's line, in red.
    void showFailure();

    AppModel& m_model;
    EditorState m_state;
    Close m_close;
    QUuid m_previewToken = QUuid::createUuid();
    bool m_closed = false;
    bool m_shown = false;
    std::optional<QString> m_error;
    EditorForm* m_form = nullptr;
    QLabel* m_invalidLine = nullptr;
    QLabel* m_errorLine = nullptr;
    QPushButton* m_commit = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_deleteSection = nullptr;
    QPushButton* m_delete = nullptr;
    QPointer<QMessageBox> m_dialog;
};
