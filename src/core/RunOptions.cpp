/*
 * Turns a map of environment variables into options and holds one installed copy for the whole
 * process. Reading the map changes nothing; only install replaces the copy that current hands out.
 */
#include "core/RunOptions.h"

namespace {

RunOptions& installed()
{
    // Made on first use, so current has defaults to return before install.
    static RunOptions options;
    return options;
}

} // namespace

RunOptions RunOptions::fromEnvironment(const QMap<QString, QString>& env)
{
    // Keeps a variable set to an empty text apart from one that is not set.
    const auto given = [&env](const char* name) -> std::optional<QString> {
        const auto it = env.constFind(QString::fromLatin1(name));
        return it == env.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    const auto isOne = [&env](const char* name) { return env.value(QString::fromLatin1(name)) == QLatin1String("1"); };
    RunOptions o;
    o.snapshot = given("PLENNA_SNAPSHOT");
    o.real = isOne("PLENNA_REAL");
    o.front = isOne("PLENNA_FRONT");
    o.plain = isOne("PLENNA_PLAIN");
    o.perf = isOne("PLENNA_PERF");
    o.demoReminders = isOne("PLENNA_DEMO_REMINDERS");
    o.flashLife = given("PLENNA_FLASH_LIFE");
    o.setsPath = given("PLENNA_SETS_PATH");
    o.fantasticalPlist = given("PLENNA_FANTASTICAL_PLIST");
    return o;
}

const RunOptions& RunOptions::current()
{
    return installed();
}

void RunOptions::install(const RunOptions& options)
{
    // Assigns in place, so references returned earlier by current show the new values.
    installed() = options;
}
