/*
 * Carries out the commands that run() has found allowed. perform() offers each action to the app's
 * outside handler first; what that doesn't take goes to the model, the hub, the shared menu
 * commands or a window. The editing commands pass through textOrEvents(), which probes the app
 * again to choose between the focused text and the events. Commands that need the calendar window
 * in front ask for it before they act.
 */
#include "shell/widgets/MainMenu.h"

#include "core/Snapshot.h"
#include "editing/widgets/UndoCommands.h"
#include "model/AppModel.h"
#include "settings/AppHub.h"
#include "shell/MenuCommands.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MiniWindowController.h"
#include "shell/widgets/RootView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Sends a standard editing command to the focused text; false when no text has the focus.
bool toText(MenuAction action)
{
    QWidget* focus = QApplication::focusWidget();
    // Generic, because the three editor classes share no base with these calls. Only cut, copy,
    // paste and select all get here, so the default case means select all.
    const auto send = [action](auto* editor) {
        switch (action) {
        case MenuAction::Cut:
            editor->cut();
            break;
        case MenuAction::Copy:
            editor->copy();
            break;
        case MenuAction::Paste:
            editor->paste();
            break;
        default:
            editor->selectAll();
            break;
        }
        return true;
    };
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return send(line);
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return send(text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return send(plain);
    return false;
}

ViewMode modeOf(MenuAction action)
{
    switch (action) {
    case MenuAction::ShowDay:
        return ViewMode::Day;
    case MenuAction::ShowWeek:
        return ViewMode::Week;
    case MenuAction::ShowMonth:
        return ViewMode::Month;
    case MenuAction::ShowQuarter:
        return ViewMode::Quarter;
    case MenuAction::ShowYear:
        return ViewMode::Year;
    // perform() passes only the six view actions, so this stands for ShowList.
    default:
        return ViewMode::List;
    }
}

} // namespace

// Cut, copy and paste act on the focused text when it has something for them, else on the events.
void MainMenu::textOrEvents(MenuAction action)
{
    const UiState s = probe();
    switch (action) {
    case MenuAction::Cut:
    case MenuAction::Copy:
        // A focused text without a selection doesn't stop the command: it goes on to the events,
        // provided the calendar window is active by the rule in mainActive().
        if (s.textHasSelection)
            toText(action);
        else if (s.mainActive())
            m_model.copySelected(action == MenuAction::Cut);
        break;
    case MenuAction::Paste:
        // Here the rule for events is asked first and the text gets what is left, the other way
        // round from cut and copy.
        if (s.pastesEvent())
            m_model.pasteEvent();
        else
            toText(action);
        break;
    default:
        // Any focused text field counts, even an empty one or one in another window.
        if (s.textFocused)
            toText(action);
        else
            MenuCommands::selectAllEvents(m_model);
        break;
    }
}

void MainMenu::perform(MenuAction action, int index)
{
    // When the handler answers true the command is done, and nothing below runs for it.
    if (m_outside && m_outside(action, index))
        return;
    AppModel& m = m_model;
    // With the mini window in front, the one-line input is its own.
    if (action == MenuAction::FocusInput) {
        // Must come before the calendar window is brought forward below, which would take the
        // front from the mini window. If that one isn't in front, the command goes on to the main
        // input.
        if (auto* mini = m_window.findChild<MiniWindowController*>(); mini && mini->isKey()) {
            AppHub::focusInput(QStringLiteral("mini"));
            return;
        }
    }
    // These bring the calendar window forward first.
    if (action == MenuAction::FocusInput || action == MenuAction::FocusSearch || action == MenuAction::GoToDate ||
        action == MenuAction::NewTask || action == MenuAction::NewEvent || action == MenuAction::NewFromTemplate) {
        // The answer is ignored: the command itself still follows in the switch. ShowMainWindow
        // has no index, hence -1.
        if (m_outside)
            m_outside(MenuAction::ShowMainWindow, -1);
    }
    switch (action) {
    case MenuAction::FocusInput:
        AppHub::focusInput(QStringLiteral("main"));
        break;
    case MenuAction::NewTask:
        // newTask() gets the new layout as a callback; it does nothing when the central widget
        // isn't a RootView.
        MenuCommands::newTask(m, m_tasks, m_prefs, [this] {
            if (auto* root = qobject_cast<RootView*>(m_window.centralWidget()))
                root->applyLayout();
        });
        break;
    case MenuAction::ToggleMini:
        if (auto* mini = m_window.findChild<MiniWindowController*>())
            mini->toggle();
        break;
    case MenuAction::FocusSearch:
        AppHub::focusSearch();
        break;
    case MenuAction::MakeTemplate:
        if (const std::optional<EventInfo> event = m.selectedEvent())
            m.addTemplate(*event);
        break;
    case MenuAction::Close:
        // Closes whichever window is active, so with the mini or settings window in front it is
        // that one. Minimize and full screen act on the calendar window alone.
        if (QWidget* front = QApplication::activeWindow())
            front->close();
        break;
    case MenuAction::Minimize:
        m_window.showMinimized();
        break;
    case MenuAction::ToggleFullScreen:
        // The exclusive or flips only the full-screen bit, so a maximized window is still
        // maximized when it leaves full screen.
        m_window.setWindowState(m_window.windowState() ^ Qt::WindowFullScreen);
        break;
    case MenuAction::Undo:
        UndoCommands::undoSmart(m, &m_window);
        break;
    case MenuAction::Redo:
        UndoCommands::redoSmart(m, &m_window);
        break;
    case MenuAction::Cut:
    case MenuAction::Copy:
    case MenuAction::Paste:
    case MenuAction::SelectAll:
        textOrEvents(action);
        break;
    case MenuAction::CopyDayText:
    case MenuAction::CopyWeekText:
        m.copyAsText(action == MenuAction::CopyWeekText);
        break;
    case MenuAction::NewEvent:
        m.beginNewFromKeyboard();
        break;
    case MenuAction::NewFromTemplate:
        // The list is read anew: it may have shrunk since the menu was filled.
        if (index >= 0 && index < m.templates().size())
            m.beginNew(m.templates().at(index));
        break;
    case MenuAction::OpenEvent:
        m.openSelected();
        break;
    case MenuAction::DuplicateEvent:
        m.duplicateSelected();
        break;
    case MenuAction::DuplicateAsTask:
        MenuCommands::duplicateAsTask(m, m_tasks);
        break;
    case MenuAction::DeleteEvent:
        m.requestDeleteSelected();
        break;
    case MenuAction::HideEvent:
        m.toggleHidden(m.selectedEvents());
        break;
    case MenuAction::NudgeNextDay:
    case MenuAction::NudgePrevDay:
        // The first argument is the step in days, the second the step in time: the next day is (1,
        // 0), earlier is (0, -15).
        m.nudgeSelected(action == MenuAction::NudgeNextDay ? 1 : -1, 0);
        break;
    case MenuAction::NudgeLater:
    case MenuAction::NudgeEarlier:
        m.nudgeSelected(0, action == MenuAction::NudgeLater ? 15 : -15);
        break;
    case MenuAction::EndLater:
    case MenuAction::EndEarlier:
        m.resizeSelected(action == MenuAction::EndLater ? 15 : -15);
        break;
    case MenuAction::ShowDay:
    case MenuAction::ShowWeek:
    case MenuAction::ShowMonth:
    case MenuAction::ShowQuarter:
    case MenuAction::ShowYear:
    case MenuAction::ShowList:
        m.setViewMode(modeOf(action));
        break;
    case MenuAction::PrevRange:
    case MenuAction::NextRange:
        m.move(action == MenuAction::NextRange ? 1 : -1);
        break;
    case MenuAction::GoToday:
        m.goToday();
        break;
    case MenuAction::GoToDate:
        m.setAskingDate(true);
        break;
    case MenuAction::PrevOccurrence:
    case MenuAction::NextOccurrence:
        m.goToOccurrence(action == MenuAction::NextOccurrence ? 1 : -1);
        break;
    case MenuAction::ToggleShowsHidden:
        m.toggleShowsHidden();
        break;
    case MenuAction::ToggleSidebar:
    case MenuAction::ToggleTasksPanel:
        // The preference is flipped before the root view is laid out again. probe() reads the same
        // two keys, so the menu follows the next time it opens.
        MenuCommands::flip(m_prefs,
                           action == MenuAction::ToggleSidebar ? MenuCommands::kSidebarHidden
                                                               : MenuCommands::kTasksCollapsed);
        if (auto* root = qobject_cast<RootView*>(m_window.centralWidget()))
            root->applyLayout();
        break;
    case MenuAction::TextBigger:
    case MenuAction::TextSmaller:
        m.bumpTextSize(action == MenuAction::TextBigger ? 1 : -1);
        break;
    case MenuAction::SelectSet:
        m.selectSet(index);
        break;
    // Actions meant for the outside handler end here without effect when it refused them or isn't
    // set.
    default:
        break;
    }
}
