/*
 * Drives the model through the set steps in the order they depend on each other: permissions, then
 * the named set, then the bulk tick, then the task-list toggle. The bulk step finds its set by
 * name and the toggle works on the selected set, so both need the set step to have run first.
 * Report lines go straight to stdout, and sheets are opened by a separate call.
 */
#include "app/SetScene.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "shell/widgets/CalendarOrderSheet.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/RootView.h"

#include <cstdio>

namespace {

void print(const QString& line)
{
    // Flushed line by line, because stdout is buffered in blocks when it goes to a pipe or a file.
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The result is a copy of the first match. Later changes in the model do not reach it, so callers
// look the set up again after an edit.
std::optional<CalendarSet> setNamed(const AppModel& model, const QString& name)
{
    for (const CalendarSet& s : model.sets()) {
        if (s.name == name)
            return s;
    }
    return std::nullopt;
}

// The standard description of a list of names: ["a", "b"].
QString listText(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << QLatin1Char('"') + n + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void fixPermissions(AppModel& model, const QString& text)
{
    Permissions& permissions = Permissions::shared();
    permissions.fixForSnapshot(text);
    // The main window's notice follows the fixed calendar state: anything short of full access is refused.
    switch (permissions.state(PermissionKind::Calendars)) {
    case PermissionState::Granted:
        break;
    case PermissionState::NotAsked:
        model.setAccess(AccessState::NotAsked);
        break;
    case PermissionState::Denied:
    case PermissionState::AddOnly:
        model.setAccess(AccessState::Denied);
        break;
    }
}

void makeSet(AppModel& model, const QString& name)
{
    // A set of that name is reused, so a repeated run adds no duplicate.
    if (!setNamed(model, name))
        model.addSet(name, std::nullopt, std::nullopt, {L(QStringLiteral("マイタスク"))}, std::nullopt);
    if (const std::optional<CalendarSet> set = setNamed(model, name))
        model.setSelectedSetID(set->id);
    for (const CalInfo& cal : model.calendars()) {
        if (cal.ref.title == L(QStringLiteral("家族"))) {
            // toggle() flips the state, so it is called only for a visible calendar: the step can
            // hide this calendar but never show it.
            if (model.isVisible(cal))
                model.toggle(cal);
            break;
        }
    }
}

void bulk(AppModel& model, const QMap<QString, QString>& env)
{
    // The fallback applies only when PLENNA_BULK_SET is absent; if it is present but empty, the
    // empty name is looked up.
    const QString setName = env.value(QStringLiteral("PLENNA_BULK_SET"), env.value(QStringLiteral("PLENNA_SET")));
    const std::optional<CalendarSet> set = setNamed(model, setName);
    if (!set)
        return;
    const QString value = env.value(QStringLiteral("PLENNA_BULK"));
    // Split at the first colon, so an account may contain colons itself: "off:a:b" gives "off" and
    // "a:b", while "on" alone gives an empty account and so means all calendars.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString first = colon < 0 ? value : value.left(colon);
    const QString rest = colon < 0 ? QString() : value.mid(colon + 1);
    // Any first part other than exactly "on" unticks.
    const bool on = first == QLatin1String("on");
    const QString all = L(QStringLiteral("すべてのカレンダー"));
    const QString scope = rest.isEmpty() ? all : rest;
    QList<CalInfo> cals;
    for (const CalInfo& c : model.calendars()) {
        if (scope == all || c.ref.source == scope)
            cals << c;
    }
    // Reads the set again on each call, since `set` still holds the calendars from before the
    // change; a set that is gone counts as 0.
    const auto count = [&] {
        const std::optional<CalendarSet> now = setNamed(model, set->name);
        return now ? now->calendars.size() : 0;
    };
    const qsizetype before = count();
    model.setCalendars(cals, on, set->id, scope);
    const qsizetype after = count();
    // `after` is taken before this undo and "undone" after it, so without an undo the two numbers
    // are equal.
    if (env.value(QStringLiteral("PLENNA_BULK_UNDO")) == QLatin1String("1"))
        model.undoBulk();
    print(QStringLiteral("bulk: before=%1 after=%2 undone=%3 pending=%4")
              .arg(before)
              .arg(after)
              .arg(count())
              .arg(model.bulkUndo() ? QStringLiteral("true") : QStringLiteral("false")));
}

void toggleList(AppModel& model, const QString& value)
{
    // The first two characters are a prefix that is cut off unread: "x:Errands" passes on
    // "Errands". Fewer than three characters leave no name.
    if (value.size() < 3)
        return;
    model.toggleTaskList(value.mid(2));
    // Fetched after the toggle so that it shows the result. "nil" marks a set with no reminder
    // choice at all, as opposed to an empty one, printed as "[]".
    if (const std::optional<CalendarSet> set = model.selectedSet())
        print(QStringLiteral("lists: g=") + listText(set->taskLists) + QStringLiteral(" r=") +
              (set->reminderLists ? listText(*set->reminderLists) : QStringLiteral("nil")));
}

} // namespace

namespace SetScene {

void run(AppModel& model, const QMap<QString, QString>& env)
{
    if (env.contains(QStringLiteral("PLENNA_PERMS")))
        fixPermissions(model, env.value(QStringLiteral("PLENNA_PERMS")));
    // The permission step stands above this return, so it also applies to a run on real data.
    if (env.value(QStringLiteral("PLENNA_REAL")) == QLatin1String("1"))
        return;
    if (env.contains(QStringLiteral("PLENNA_SET")))
        makeSet(model, env.value(QStringLiteral("PLENNA_SET")));
    if (env.contains(QStringLiteral("PLENNA_BULK")))
        bulk(model, env);
    if (env.contains(QStringLiteral("PLENNA_TOGGLE_LIST")))
        toggleList(model, env.value(QStringLiteral("PLENNA_TOGGLE_LIST")));
}

void openSheets(AppModel& model, MainWindow& window, const QMap<QString, QString>& env)
{
    if (env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("order")) {
        CalendarOrderSheet::open(model, &window);
        return;
    }
    auto* root = qobject_cast<RootView*>(window.centralWidget());
    if (root && !root->sidebarHidden() && env.value(QStringLiteral("PLENNA_SIDEBAR")) == QLatin1String("edit"))
        root->sidebar()->showCalendars();
}

} // namespace SetScene
