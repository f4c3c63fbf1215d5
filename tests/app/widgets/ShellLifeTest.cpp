/*
 * Exercises ShellLife with real widgets and a preference store that hands state from one window to
 * the next. A closed window leaves its frame in the store and a second window takes its size from
 * there. The onboarding dialog records its dismissal in the same store, which later decisions
 * consult. Activations are gathered into one delayed reload. The last constructor argument marks
 * an automation run, which neither writes the frame nor reloads.
 */
#include "app/ShellLife.h"
#include "permissions/Onboarding.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ShellLife, TheFrameComesBackOutsideAutomationOnly)
{
    JsonPrefsStore prefs{QString()};
    {
        // The inner scope destroys this window and its ShellLife before the second pair is built,
        // so the 700 by 500 size can reach the new window through prefs alone.
        QWidget window;
        ShellLife life(window, prefs, false);
        EXPECT_FALSE(QApplication::quitOnLastWindowClosed()) << "closing the window keeps the app running";
        window.setGeometry(120, 90, 700, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.close();
        EXPECT_FALSE(window.isVisible());
    }
    ASSERT_TRUE(prefs.value(QString::fromLatin1(ShellLife::kFrameKey)).isString());
    QWidget again;
    ShellLife life(again, prefs, false);
    life.restoreFrame();
    EXPECT_EQ(again.size(), QSize(700, 500));

    JsonPrefsStore untouched{QString()};
    QWidget scripted;
    ShellLife automation(scripted, untouched, true);
    scripted.show();
    scripted.close();
    // Neither the close nor this direct call may write, hence the key stays undefined rather than
    // empty.
    automation.saveFrame();
    EXPECT_TRUE(untouched.value(QString::fromLatin1(ShellLife::kFrameKey)).isUndefined());
}

TEST(ShellLife, OnboardingShowsOnceAndIsDismissedForThisVersion)
{
    JsonPrefsStore prefs{QString()};
    QWidget window;
    window.show();
    ShellLife life(window, prefs, false);
    life.showOnboarding(window);
    ASSERT_TRUE(life.onboardingShown());
    life.showOnboarding(window);
    EXPECT_EQ(window.findChildren<QDialog*>(QStringLiteral("onboarding")).size(), 1) << "a second request is ignored";

    auto* close = window.findChild<QPushButton*>(QStringLiteral("onboardingClose"));
    ASSERT_TRUE(close);
    close->click();
    // No event loop is running here, so deferred deletions are delivered by hand before the state
    // of the dialog is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(life.onboardingShown());
    EXPECT_EQ(prefs.value(QString::fromLatin1(Onboarding::kDismissedKey)).toString(), Onboarding::stamp());
    EXPECT_FALSE(life.decideOnboarding({})) << "dismissed for this version and place";
    EXPECT_FALSE(life.decideOnboarding({QStringLiteral("plenna"), QStringLiteral("--hidden")}));
}

TEST(ShellLife, ABurstOfActivationsReloadsOnce)
{
    JsonPrefsStore prefs{QString()};
    QWidget window;
    ShellLife life(window, prefs, false);
    int reloads = 0;
    life.reloadOnActivation([&reloads] { ++reloads; }, 100);
    for (int i = 0; i < 3; ++i) {
        life.activated();
        QTest::qWait(30);
    }
    // The activations fall at about 0, 30 and 60 ms and this check at about 90 ms, which is inside
    // the 100 ms delay even when counted from the first one.
    EXPECT_EQ(reloads, 0) << "still settling";
    QTest::qWait(300);
    EXPECT_EQ(reloads, 1);

    ShellLife scripted(window, prefs, true);
    int scriptedReloads = 0;
    scripted.reloadOnActivation([&scriptedReloads] { ++scriptedReloads; }, 10);
    scripted.activated();
    QTest::qWait(50);
    EXPECT_EQ(scriptedReloads, 0) << "automation runs never reload on activation";
}

} // namespace
