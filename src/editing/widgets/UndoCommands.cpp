#include "editing/widgets/UndoCommands.h"

#include "core/Snapshot.h"
#include "model/AppModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Runs a multi-line editor's own undo or redo when its document has one to run.
template <typename Editor> bool inDocument(Editor* editor, bool redo)
{
    const QTextDocument* doc = editor->document();
    if (redo ? !doc->isRedoAvailable() : !doc->isUndoAvailable())
        return false;
    redo ? editor->redo() : editor->undo();
    return true;
}

// Runs the focused text field's own undo or redo when it has one to run.
bool inTextField(bool redo)
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus); line && !line->isReadOnly()) {
        if (redo ? !line->isRedoAvailable() : !line->isUndoAvailable())
            return false;
        redo ? line->redo() : line->undo();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus); text && !text->isReadOnly())
        return inDocument(text, redo);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus); plain && !plain->isReadOnly())
        return inDocument(plain, redo);
    return false;
}

// The calendar window is in front with nothing on top of it.
bool mainIsActive(QWidget* mainWindow)
{
    if (!mainWindow)
        return false;
    if (QApplication::activeModalWidget())
        return false;
    return Snapshot::isRequested() || mainWindow->isActiveWindow();
}

// The set-membership undo answers while the settings window or a popover is in front.
bool bulkUndoReady(const AppModel& model, QWidget* mainWindow)
{
    if (!model.bulkUndo())
        return false;
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == mainWindow)
        return false;
    return active->objectName() == QLatin1String("settings") ||
           QString::fromLatin1(active->metaObject()->className()).contains(QLatin1String("Popover"));
}

} // namespace

void UndoCommands::undoSmart(AppModel& model, QWidget* mainWindow)
{
    if (inTextField(false))
        return;
    if (bulkUndoReady(model, mainWindow)) {
        model.undoBulk();
        return;
    }
    if (mainIsActive(mainWindow))
        model.undoLast();
}

void UndoCommands::redoSmart(AppModel& model, QWidget* mainWindow)
{
    if (inTextField(true))
        return;
    if (mainIsActive(mainWindow))
        model.redoLast();
}
