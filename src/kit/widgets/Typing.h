#pragma once

/// Ends text editing before a press changes the selection.
class Typing {
public:
    /// When a text field of the active window has the keyboard focus, takes the focus away from it, which
    /// ends the editing and commits the field as the field itself defines. Otherwise nothing happens.
    static void leave();
};
