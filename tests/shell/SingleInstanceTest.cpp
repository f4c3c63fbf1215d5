/*
 * Runs two instances in one process against the same socket path in a temporary directory. One
 * listens, the other hands over its arguments, and the listener reports them through the started
 * signal.
 */
#include "shell/SingleInstance.h"

#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, ASecondStartHandsOverToTheFirst)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("app.instance"));
    SingleInstance first(name);
    EXPECT_FALSE(first.handOver({QStringLiteral("plenna")}, 200)) << "nobody listens yet";
    ASSERT_TRUE(first.listen());

    QList<QStringList> seen;
    QObject::connect(&first, &SingleInstance::started, [&seen](const QStringList& args) { seen << args; });
    SingleInstance second(name);
    EXPECT_TRUE(second.handOver({QStringLiteral("plenna"), QStringLiteral("--hidden")}));
    // A successful handOver does not yet mean that the signal has arrived, so the test waits
    // before it reads the arguments.
    ASSERT_TRUE(waitUntil([&seen] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.first(), (QStringList{"plenna", "--hidden"}));
    // The same sender can hand over again, and each hand-over yields its own signal.
    EXPECT_TRUE(second.handOver({QStringLiteral("plenna")}));
    ASSERT_TRUE(waitUntil([&seen] { return seen.size() == 2; }));
}

TEST(SingleInstance, ASocketLeftByAGoneProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("app.instance"));
    // A plain file stands in for the leftover socket: the path exists but nobody answers there.
    // handOver has to fail, and listen has to succeed despite the file.
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance first(name);
    EXPECT_FALSE(first.handOver({}, 200));
    EXPECT_TRUE(first.listen());
}

} // namespace
