/*
 * Holds the pane's keyboard commands as a table and turns each row into one QAction on the pane.
 * When a shortcut fires, the action asks windowIsFree() and, if nothing else claims the keyboard,
 * calls the row's function on the model. The check is made at every key press, not at
 * installation, so it follows dialogs and focus as they change.
 */
#include "views/widgets/PaneKeys.h"

#include "model/AppModel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Takes a bare key as well as one with modifiers, since Qt converts both to QKeyCombination.
QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

} // namespace

QList<PaneKeys::Binding> PaneKeys::bindings()
{
    // Ctrl stands for the command key, Alt for option and Meta for control.
    const auto ctrl = Qt::ControlModifier;
    const auto alt = Qt::AltModifier;
    const auto meta = Qt::MetaModifier;
    const auto shift = Qt::ShiftModifier;
    // A key may stand in one row only: Qt treats a shortcut shared by two actions in the same
    // window as ambiguous and triggers neither. Alternatives for one command therefore share a
    // row, such as Return with the keypad's Enter, or Plus with Equal, which spares Shift on
    // layouts that have both on one key.
    return {
        {{key(Qt::Key_Up)}, [](AppModel& m) { m.selectEvent(-1); }},
        {{key(Qt::Key_Down)}, [](AppModel& m) { m.selectEvent(1); }},
        {{key(shift | Qt::Key_Left)}, [](AppModel& m) { m.moveSelectedDay(-1); }},
        {{key(shift | Qt::Key_Right)}, [](AppModel& m) { m.moveSelectedDay(1); }},
        {{key(shift | Qt::Key_Up)}, [](AppModel& m) { m.moveSelectedDay(-7); }},
        {{key(shift | Qt::Key_Down)}, [](AppModel& m) { m.moveSelectedDay(7); }},
        {{key(Qt::Key_Return), key(Qt::Key_Enter), key(ctrl | Qt::Key_E), key(ctrl | Qt::Key_I)},
         [](AppModel& m) { m.openSelected(); }},
        {{key(Qt::Key_Escape)},
         [](AppModel& m) {
             // With tasks selected, Escape leaves the event selection as it is.
             if (m.selectedEvent() && m.selectedTaskIDs().isEmpty())
                 m.clearEventSelection();
         }},
        {{key(ctrl | alt | Qt::Key_N)}, [](AppModel& m) { m.beginNewFromKeyboard(); }},
        {{key(ctrl | Qt::Key_D)}, [](AppModel& m) { m.duplicateSelected(); }},
        {{key(meta | ctrl | Qt::Key_Left)}, [](AppModel& m) { m.nudgeSelected(-1, 0); }},
        {{key(meta | ctrl | Qt::Key_Right)}, [](AppModel& m) { m.nudgeSelected(1, 0); }},
        {{key(meta | ctrl | Qt::Key_Up)}, [](AppModel& m) { m.nudgeSelected(0, -15); }},
        {{key(meta | ctrl | Qt::Key_Down)}, [](AppModel& m) { m.nudgeSelected(0, 15); }},
        {{key(alt | ctrl | Qt::Key_Up)}, [](AppModel& m) { m.resizeSelected(-15); }},
        {{key(alt | ctrl | Qt::Key_Down)}, [](AppModel& m) { m.resizeSelected(15); }},
        {{key(ctrl | Qt::Key_C)}, [](AppModel& m) { m.copySelected(false); }},
        {{key(ctrl | Qt::Key_X)}, [](AppModel& m) { m.copySelected(true); }},
        {{key(ctrl | Qt::Key_V)}, [](AppModel& m) { m.pasteEvent(); }},
        {{key(Qt::Key_Delete), key(Qt::Key_Backspace)}, [](AppModel& m) { m.requestDeleteSelected(); }},
        {{key(ctrl | Qt::Key_BracketLeft)}, [](AppModel& m) { m.goToOccurrence(-1); }},
        {{key(ctrl | Qt::Key_BracketRight)}, [](AppModel& m) { m.goToOccurrence(1); }},
        {{key(ctrl | Qt::Key_Plus), key(ctrl | Qt::Key_Equal)}, [](AppModel& m) { m.bumpTextSize(1); }},
        {{key(ctrl | Qt::Key_Minus)}, [](AppModel& m) { m.bumpTextSize(-1); }},
        {{key(ctrl | Qt::Key_Left)}, [](AppModel& m) { m.move(-1); }},
        {{key(ctrl | Qt::Key_Right)}, [](AppModel& m) { m.move(1); }},
        {{key(ctrl | Qt::Key_T)}, [](AppModel& m) { m.goToday(); }},
        {{key(ctrl | shift | Qt::Key_T)}, [](AppModel& m) { m.setAskingDate(true); }},
    };
}

bool PaneKeys::windowIsFree()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    QWidget* focus = QApplication::focusWidget();
    // No focus widget at all counts as free, as the casts then give null. Spin boxes are tested
    // themselves because they hold the focus on behalf of their inner line edit.
    return !(qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
             qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus));
}

QList<QAction*> PaneKeys::install(AppModel& model, QWidget* pane)
{
    QList<QAction*> actions;
    for (const Binding& b : bindings()) {
        auto* action = new QAction(pane);
        action->setShortcuts(b.keys);
        // The keys work wherever the focus is in the pane's window, not just inside the pane.
        action->setShortcutContext(Qt::WindowShortcut);
        // The function is copied because the list from bindings() ends with the loop, while the
        // model is held by reference and has to outlive these actions. With the pane as context,
        // the connection ends when the pane is destroyed.
        QObject::connect(action, &QAction::triggered, pane, [&model, run = b.run] {
            if (windowIsFree())
                run(model);
        });
        // Being the action's parent is not enough: a shortcut is live only once its action has
        // been added to a widget.
        pane->addAction(action);
        actions.append(action);
    }
    return actions;
}
