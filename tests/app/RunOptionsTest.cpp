/*
 * Checks how the run options are read from a map of variables and which sources may read such
 * variables themselves. The first test passes its own maps, so the environment it runs in plays no
 * part. The second searches the text of the C++ files under src and lists each one outside app/
 * that matches.
 */
#include "core/RunOptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(RunOptions, ReadFromTheEnvironmentByName)
{
    // An unrelated variable must leave every option at its default.
    const RunOptions none = RunOptions::fromEnvironment({{QStringLiteral("PATH"), QStringLiteral("/bin")}});
    EXPECT_EQ(none, RunOptions());
    EXPECT_FALSE(none.automation());

    const RunOptions all = RunOptions::fromEnvironment({
        {QStringLiteral("PLENNA_SNAPSHOT"), QString()},
        {QStringLiteral("PLENNA_REAL"), QStringLiteral("1")},
        {QStringLiteral("PLENNA_FRONT"), QStringLiteral("1")},
        {QStringLiteral("PLENNA_PLAIN"), QStringLiteral("1")},
        {QStringLiteral("PLENNA_PERF"), QStringLiteral("1")},
        {QStringLiteral("PLENNA_DEMO_REMINDERS"), QStringLiteral("1")},
        {QStringLiteral("PLENNA_FLASH_LIFE"), QStringLiteral(" 2")},
        {QStringLiteral("PLENNA_SETS_PATH"), QString()},
        {QStringLiteral("PLENNA_FANTASTICAL_PLIST"), QStringLiteral("/p.plist")},
    });
    EXPECT_TRUE(all.automation()) << "present with any value, also empty";
    EXPECT_EQ(all.snapshot, QString());
    EXPECT_TRUE(all.real && all.front && all.plain && all.perf && all.demoReminders);
    EXPECT_EQ(all.flashLife, QStringLiteral(" 2")) << "taken as given";
    EXPECT_EQ(all.setsPath, QString());
    EXPECT_EQ(all.fantasticalPlist, QStringLiteral("/p.plist"));

    // The switches are on with "1" only.
    for (const char* value : {"", "0", "true", "yes", " 1"}) {
        // Two of the switches are tried with each value. The last value shows that a switch is not
        // trimmed before it is compared.
        const RunOptions o = RunOptions::fromEnvironment({{QStringLiteral("PLENNA_REAL"), QString::fromLatin1(value)},
                                                          {QStringLiteral("PLENNA_PERF"), QString::fromLatin1(value)}});
        EXPECT_FALSE(o.real || o.perf) << value;
    }
}

TEST(RunOptions, NothingBelowTheAppReadsThemFromTheEnvironment)
{
    // Every PLENNA_* variable is read once, by the app; the floors below are handed the options.
    const QString root = QDir::cleanPath(QStringLiteral(PLENNA_TEST_DATA "/../../../src"));
    // The first part matches only a quoted PLENNA_ name directly after the call's bracket, so
    // reading other variables is allowed. The second matches any use of the whole system
    // environment.
    const QRegularExpression read(QStringLiteral(
        R"((qgetenv|qEnvironmentVariable\w*|getenv)\(\s*"PLENNA_|QProcessEnvironment::systemEnvironment)"));
    QStringList readers;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The 1 drops the slash after the root, leaving paths such as "core/L.h" to compare with
        // "app/".
        const QString rel = path.mid(root.size() + 1);
        if (rel.startsWith(QLatin1String("app/")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        if (read.match(QString::fromUtf8(f.readAll())).hasMatch())
            readers << rel;
    }
    // With a wrong root nothing would be searched and the list of readers would be empty, so the
    // file count keeps the test from passing that way.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(readers.isEmpty()) << readers.join(QLatin1Char('\n')).toStdString();
}
