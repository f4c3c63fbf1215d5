#pragma once

class AppModel;

/// The calendar window's plain keys, answered without any view holding the focus: arrows step the period,
/// the selected day or the selected event, Return opens, Backspace and Delete ask to delete, Escape lets go of
/// one level of selection. Keys with Ctrl (the command key) belong to the menus.
class MainKeys {
public:
    enum class Key { Other, Backspace, Delete, Escape, Left, Right, Up, Down, Return, Enter };
    /// Only these four count; Caps Lock, Num Lock and the keypad flag are not modifiers here.
    struct Modifiers {
        bool shift = false;
        /// The control key (Qt's Meta).
        bool control = false;
        bool alt = false;
        /// The command key (Qt's Ctrl).
        bool command = false;
        bool none() const { return !shift && !control && !alt && !command; }
        bool shiftOnly() const { return shift && !control && !alt && !command; }
    };

    /// Runs the key's command on the model; false when the key is not one of these, leaving it to travel on.
    static bool handle(AppModel& model, Key key, Modifiers modifiers);
};
