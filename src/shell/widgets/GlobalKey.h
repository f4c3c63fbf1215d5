#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyCombination>
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

class X11KeyGrab;
struct xcb_connection_t;

/// The app's global key on the desktop: an X11 key grab on the display the app runs on. Where the app does not
/// run on X11 (a Wayland session without X11, the offscreen platform) no key can be taken and available() is false.
class GlobalKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalKey(QObject* parent = nullptr);
    /// A key on that display's root window (none when `connection` is null).
    GlobalKey(xcb_connection_t* connection, std::uint32_t root, QObject* parent = nullptr);
    ~GlobalKey() override;

    bool available() const { return m_grab != nullptr; }
    /// Takes the key in place of the one held before; false when another program holds it.
    bool grab(QKeyCombination keys);
    void release();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    /// The key was pressed; delivered on a later turn of the event loop.
    void pressed();

private:
    /// Whether a press of the held key is the keyboard repeating a key still held down.
    bool repeats(std::uint32_t time);

    std::unique_ptr<X11KeyGrab> m_grab;
    bool m_down = false;
    /// Server time of the last press seen and of the last release.
    std::uint32_t m_pressedAt = 0;
    std::optional<std::uint32_t> m_releasedAt;
};
