/*
 * Checks taking global keys against a real X server started just for the test, with two
 * connections that play this app and another program. The first tests have both sides grab the
 * same key and see who gets it, also after it is let go. The last feeds handmade key events to the
 * native event filter and counts how often the key is reported as pressed. Requests on two
 * connections have no common order, so a release on one must be synced before the other tries the
 * key.
 */
#include "shell/widgets/X11KeyGrab.h"
#include "shell/widgets/GlobalKey.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Lets unique_ptr close a connection. A connection in an error state is closed this way too,
// because xcb allocates one even when connecting fails.
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

/// A private X display for the test, with clients that connect to it.
class XDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        // A display number no other server uses.
        for (m_display = 90 + static_cast<int>(QCoreApplication::applicationPid() % 400);
             QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display));
             ++m_display) {
        }
        m_server.start(xvfb,
                       {QStringLiteral(":%1").arg(m_display), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(m_server.waitForStarted(5000));
        QDeadlineTimer deadline(10000);
        // A started process does not yet mean a listening server, so connecting is tried every 50
        // ms for up to ten seconds.
        while (!m_first && !deadline.hasExpired()) {
            m_first = connect();
            if (!m_first)
                QThread::msleep(50);
        }
        ASSERT_TRUE(m_first) << "the display did not come up";
        m_second = connect();
        ASSERT_TRUE(m_second);
    }
    void TearDown() override
    {
        // The clients leave before their server is stopped. This also runs after a skipped SetUp,
        // when both are empty and the server never started.
        m_first.reset();
        m_second.reset();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }
    Connection connect() const
    {
        const QByteArray name = QStringLiteral(":%1").arg(m_display).toLatin1();
        Connection c(xcb_connect(name.constData(), nullptr));
        // xcb_connect reports failure through the returned object and not with a null pointer, so
        // the error check is what counts. Returning early closes the failed connection.
        if (!c || xcb_connection_has_error(c.get()))
            return {};
        return c;
    }
    // The root window of the first screen, where a grab catches the key whichever window has the
    // focus.
    static std::uint32_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }
    /// Waits until the server has handled every request `c` sent: requests of two clients reach it in no set order.
    static void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    // Declared before the connections, so it is destroyed after them.
    QProcess m_server;
    int m_display = 0;
    Connection m_first;
    Connection m_second;
};

TEST_F(XDisplay, AKeyHeldByAnotherClientFailsUntilItIsLetGo)
{
    X11KeyGrab mine(m_first.get(), root(m_first.get()));
    X11KeyGrab theirs(m_second.get(), root(m_second.get()));
    const QKeyCombination keys(Qt::MetaModifier | Qt::AltModifier, Qt::Key_C);

    ASSERT_TRUE(theirs.grab(keys));
    EXPECT_FALSE(mine.grab(keys)) << "another client holds it";
    // A key is taken once for each state of the lock keys, so a refusal partway has to give back
    // what was already taken.
    EXPECT_FALSE(mine.holding()) << "nothing left half taken";
    EXPECT_TRUE(mine.grab(QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_Space))) << "another key";

    theirs.release();
    // Without this the server could see the new grab before the release and refuse it.
    sync(m_second.get());
    ASSERT_TRUE(mine.grab(keys)) << "free again";
    // The same contest with the roles exchanged: holding the key now keeps the other client out.
    EXPECT_FALSE(theirs.grab(keys));

    // The key counts whichever lock is on, and only with its own modifiers.
    const std::uint16_t mods = X11KeyGrab::modifierMask(keys.keyboardModifiers());
    EXPECT_TRUE(mine.matches(mine.keycode(), mods));
    // Caps Lock and Mod2, usually Num Lock, are left out of the comparison; an added Shift or a
    // missing Meta in the next checks is not.
    EXPECT_TRUE(mine.matches(mine.keycode(), mods | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2));
    EXPECT_FALSE(mine.matches(mine.keycode(), mods | XCB_MOD_MASK_SHIFT));
    EXPECT_FALSE(mine.matches(mine.keycode(), XCB_MOD_MASK_1));
    EXPECT_FALSE(mine.matches(static_cast<std::uint8_t>(mine.keycode() + 1), mods));
}

TEST_F(XDisplay, LettingGoOfTheConnectionFreesTheKey)
{
    const QKeyCombination keys(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier, Qt::Key_Space);
    {
        // The inner block ends the grab object while its connection stays open, so it is the
        // object's destructor that has to give the key back.
        X11KeyGrab theirs(m_second.get(), root(m_second.get()));
        ASSERT_TRUE(theirs.grab(keys));
    }
    sync(m_second.get());
    X11KeyGrab mine(m_first.get(), root(m_first.get()));
    EXPECT_TRUE(mine.grab(keys));
}

TEST_F(XDisplay, AKeyHeldDownOpensTheWindowOnce)
{
    GlobalKey key(m_first.get(), root(m_first.get()));
    const QKeyCombination keys(Qt::MetaModifier | Qt::AltModifier, Qt::Key_Space);
    ASSERT_TRUE(key.available());
    ASSERT_TRUE(key.grab(keys));
    // The key's code, from a grab of the same key with other modifiers.
    X11KeyGrab probe(m_second.get(), root(m_second.get()));
    // Shift+Space does not clash with the grab above, yet it has the same key code, which depends
    // on the key and not on its modifiers.
    ASSERT_TRUE(probe.grab(QKeyCombination(Qt::ShiftModifier, Qt::Key_Space)));
    const std::uint8_t code = probe.keycode();

    QSignalSpy pressed(&key, &GlobalKey::pressed);
    // Builds the event by hand and passes it to the filter as Qt would on X11. The result tells
    // whether the filter kept the event for itself.
    const auto send = [&](std::uint8_t type, std::uint32_t time) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = code;
        event.time = time;
        event.state = X11KeyGrab::modifierMask(keys.keyboardModifiers());
        return key.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    };
    // Pressed, held (the server repeats it as release and press at one time), let go; then once more.
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1000));
    // Nine repeats, from 1660 to 1980, each a release and a press with the same time. That equal
    // time sets them apart from a key really let go and pressed again.
    for (std::uint32_t t = 1660; t < 2000; t += 40) {
        send(XCB_KEY_RELEASE, t);
        EXPECT_TRUE(send(XCB_KEY_PRESS, t)) << "a repeat is still the app's key";
    }
    send(XCB_KEY_RELEASE, 2100);
    send(XCB_KEY_PRESS, 3000);
    // With detectable repeat: presses without releases.
    send(XCB_KEY_RELEASE, 3100);
    send(XCB_KEY_PRESS, 5000);
    // 5660 and 5700 follow the press at 5000 with no release between, so they count as the same
    // press.
    send(XCB_KEY_PRESS, 5660);
    send(XCB_KEY_PRESS, 5700);
    // A release that never came does not keep the key dead.
    send(XCB_KEY_PRESS, 9000);
    QCoreApplication::processEvents();
    // The presses at 1000, 3000, 5000 and 9000; every other press was a repeat.
    EXPECT_EQ(pressed.size(), 4);
}

} // namespace
