/*
 * Checks that the change count rises both for the app's own write and for a text set straight on
 * the Qt clipboard.
 */
#include "editing/widgets/SystemPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(SystemPasteboard, CountsEveryChangeWhoeverMadeIt)
{
    SystemPasteboard pasteboard;
    const int start = pasteboard.changeCount();
    pasteboard.writeText(QStringLiteral("09/29（火）\n予定なし"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("09/29（火）\n予定なし"));
    // Taken after the app's own write, so the last comparison passes only if the outside change
    // counts too.
    const int afterOwn = pasteboard.changeCount();
    EXPECT_GT(afterOwn, start);

    // Another program taking the clipboard reaches the app as a change too.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    EXPECT_GT(pasteboard.changeCount(), afterOwn);
}
