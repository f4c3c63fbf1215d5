/*
 * Translates Qt key presses into the keys and modifiers of MainKeys, which acts on the model. The
 * filter hands each press aimed at a widget to handle(), which checks the window, its freedom and
 * the key before it builds the modifiers. A true answer ends the event there, so the widget
 * doesn't see it; false lets it travel on.
 */
#include "shell/widgets/MainKeyFilter.h"

#include "shell/MainKeys.h"
#include "shell/widgets/MainMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

MainKeys::Key keyOf(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
        return MainKeys::Key::Backspace;
    case Qt::Key_Delete:
        return MainKeys::Key::Delete;
    case Qt::Key_Escape:
        return MainKeys::Key::Escape;
    case Qt::Key_Left:
        return MainKeys::Key::Left;
    case Qt::Key_Right:
        return MainKeys::Key::Right;
    case Qt::Key_Up:
        return MainKeys::Key::Up;
    case Qt::Key_Down:
        return MainKeys::Key::Down;
    case Qt::Key_Return:
        return MainKeys::Key::Return;
    case Qt::Key_Enter:
        return MainKeys::Key::Enter;
    default:
        return MainKeys::Key::Other;
    }
}

} // namespace

MainKeyFilter::MainKeyFilter(AppModel& model, const MainMenu& menu, QWidget& window)
    : QObject(&window), m_model(model), m_menu(menu), m_window(window)
{
    qApp->installEventFilter(this);
}

bool MainKeyFilter::handle(const QKeyEvent& event, const QWidget* receiver)
{
    if (!receiver || receiver->window() != &m_window || !m_menu.probe().mainIsFree())
        return false;
    const MainKeys::Key key = keyOf(event.key());
    if (key == MainKeys::Key::Other)
        return false;
    // Caps Lock and the keypad flag the arrows carry are no modifiers here.
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl counts as command and the Meta key as control, the way Qt itself names them on macOS.
    MainKeys::Modifiers m;
    m.shift = mods.testFlag(Qt::ShiftModifier);
    m.command = mods.testFlag(Qt::ControlModifier);
    m.alt = mods.testFlag(Qt::AltModifier);
    m.control = mods.testFlag(Qt::MetaModifier);
    return MainKeys::handle(m_model, key, m);
}

bool MainKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A press also passes through the QWindow, which is no widget; leaving that one out keeps a
    // press from being handled twice and makes the cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    return handle(static_cast<const QKeyEvent&>(*event), static_cast<const QWidget*>(watched));
}
