/*
 * Takes one key on the root window so that it reaches this client whatever window has the focus. A
 * Qt key becomes a keysym, the keysym a key code through the server's keyboard mapping, and that
 * code is grabbed once for each state the lock keys can add. The states taken are kept in a list
 * that release() walks and that tells matches() whether a grab is held. Each lookup and each grab
 * waits for the server's answer, so grab() blocks for several round trips.
 */
#include "shell/widgets/X11KeyGrab.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t kNumLockKeysym = 0xff7f;

// xcb hands out replies and errors as malloc'ed blocks that the caller must give back with free(),
// not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

X11KeyGrab::X11KeyGrab(xcb_connection_t* connection, std::uint32_t root) : m_connection(connection), m_root(root) {}

X11KeyGrab::~X11KeyGrab()
{
    release();
}

std::uint16_t X11KeyGrab::modifierMask(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::uint32_t X11KeyGrab::keysym(Qt::Key key)
{
    // Latin-1 keysyms equal their characters; letters are grabbed by their lower-case keysym.
    if (key == Qt::Key_Space)
        return 0x20;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint32_t>(key - Qt::Key_A) + 'a';
    // Qt numbers the digit keys by their ASCII codes, so Key_7 is already the keysym 0x37.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint32_t>(key);
    return 0;
}

std::uint8_t X11KeyGrab::keycodeOf(std::uint32_t sym) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        m_connection,
        xcb_get_keyboard_mapping(m_connection, static_cast<xcb_keycode_t>(first), static_cast<std::uint8_t>(count)),
        nullptr));
    if (!reply)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int per = reply->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    for (int i = 0; i < total; ++i) {
        // The table is flat, with `per` keysyms for each key code. With first = 8 and per = 7, a
        // hit at i = 115 is key code 8 + 16 = 24.
        if (syms[i] == sym)
            return static_cast<std::uint8_t>(first + i / per);
    }
    return 0;
}

std::uint16_t X11KeyGrab::numLockMask() const
{
    const std::uint8_t numLock = keycodeOf(kNumLockKeysym);
    const Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    // Unused slots of the modifier map hold 0, so searching for key code 0 could match one of
    // them.
    if (!reply || numLock == 0)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int per = reply->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
        for (int k = 0; k < per; ++k) {
            if (codes[mod * per + k] == numLock)
                return static_cast<std::uint16_t>(1u << mod);
        }
    }
    return XCB_MOD_MASK_2;
}

bool X11KeyGrab::grab(QKeyCombination keys)
{
    release();
    const std::uint32_t sym = keysym(keys.key());
    const std::uint8_t code = sym ? keycodeOf(sym) : 0;
    if (code == 0)
        return false;
    const std::uint16_t mods = modifierMask(keys.keyboardModifiers());
    const std::uint16_t numLock = numLockMask();
    const std::uint16_t locks[] = {
        0, XCB_MOD_MASK_LOCK, numLock, static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK)};
    // Set before the loop because release() needs the key code to undo the grabs already made when
    // a later one is refused.
    m_keycode = code;
    m_mods = mods;
    for (const std::uint16_t lock : locks) {
        const std::uint16_t state = mods | lock;
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, state, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // The display answers BadAccess when another client holds the key with these modifiers.
        if (const Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie)); error) {
            release();
            return false;
        }
        m_grabbed.append(state);
    }
    return true;
}

void X11KeyGrab::release()
{
    for (const std::uint16_t state : m_grabbed)
        xcb_ungrab_key(m_connection, m_keycode, m_root, state);
    if (!m_grabbed.isEmpty())
        xcb_flush(m_connection);
    m_grabbed.clear();
    m_keycode = 0;
    m_mods = 0;
}

bool X11KeyGrab::matches(std::uint8_t keycode, std::uint16_t state) const
{
    if (m_grabbed.isEmpty() || keycode != m_keycode)
        return false;
    // Lock bits are dropped before comparing: Control with Mod2 is 0x14, and masking leaves 0x04,
    // the plain Control that grab() stored.
    const std::uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    return (state & relevant) == m_mods;
}
