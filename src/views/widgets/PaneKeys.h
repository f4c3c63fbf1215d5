#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

class AppModel;
class QAction;
class QWidget;

/// The keys of the calendar pane over the model's keyboard commands: stepping through events, moving the
/// selected day, opening, creating, duplicating, nudging and resizing the selection, the clipboard, deleting,
/// occurrence steps, the text size, and the period and today. The keys act only while the window is free: no
/// dialog or menu is open and no text is being typed.
class PaneKeys {
public:
    struct Binding {
        QList<QKeySequence> keys;
        std::function<void(AppModel&)> run;
    };
    /// Every key and what it calls.
    static QList<Binding> bindings();
    /// Adds the keys to `pane` as window shortcuts; returns the actions made.
    static QList<QAction*> install(AppModel& model, QWidget* pane);
    /// No dialog, popup or text input holds the keyboard.
    static bool windowIsFree();
};
