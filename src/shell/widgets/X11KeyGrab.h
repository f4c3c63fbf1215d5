#pragma once

#include <QKeyCombination>
#include <QList>
#include <cstdint>

struct xcb_connection_t;

/// A global key taken on an X11 display: the key grabbed on the root window for its modifiers, once as is and
/// once more with each combination of the Num Lock and Caps Lock masks, so the key works whichever lock is on.
/// A grab that another client holds fails as a whole (nothing is left half taken).
class X11KeyGrab {
public:
    X11KeyGrab(xcb_connection_t* connection, std::uint32_t root);
    ~X11KeyGrab();
    X11KeyGrab(const X11KeyGrab&) = delete;
    X11KeyGrab& operator=(const X11KeyGrab&) = delete;

    /// Takes the key; false when the display has no such key or another client holds it. Releases any key taken
    /// before.
    bool grab(QKeyCombination keys);
    void release();
    bool holding() const { return !m_grabbed.isEmpty(); }
    /// The key code of the key held; 0 while none is.
    std::uint8_t keycode() const { return m_keycode; }

    /// Whether a key press with that key code and modifier state is the grabbed key.
    bool matches(std::uint8_t keycode, std::uint16_t state) const;

    /// The X11 modifier mask of Qt's modifiers: Shift, Control, Alt as Mod1 and Meta as Mod4.
    static std::uint16_t modifierMask(Qt::KeyboardModifiers modifiers);
    /// The keysym of a Qt key for the keys the app grabs (letters, digits and the space bar); 0 for others.
    static std::uint32_t keysym(Qt::Key key);

private:
    std::uint8_t keycodeOf(std::uint32_t keysym) const;
    std::uint16_t numLockMask() const;

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    std::uint8_t m_keycode = 0;
    std::uint16_t m_mods = 0;
    /// The modifier states grabbed, to be released one by one.
    QList<std::uint16_t> m_grabbed;
};
