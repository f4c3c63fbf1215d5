/*
 * Turns a map of environment variables into one prepared calendar window and a capture at a set
 * time. runIfRequested() drives it all: it applies the steps to the model one after another, from
 * permissions to open sheets, sizes the window, then hands the timed input and the capture to a
 * SynthInput. The steps run inline and in a fixed order, and a later one works on what the earlier
 * ones left, as findEvent() does when it searches the events the model holds at that moment. A
 * value that cannot be used leaves its step out or falls back to a default, and the run goes on.
 */
#include "app/SnapshotScene.h"

#include "app/CommandScene.h"
#include "app/EditorScene.h"
#include "app/GridScene.h"
#include "app/MenuScene.h"
#include "app/MiniScene.h"
#include "app/NoticeScene.h"
#include "app/RepeatScene.h"
#include "app/SetScene.h"
#include "app/SetsScene.h"
#include "app/SynthInput.h"
#include "app/TaskScene.h"
#include "input/CalendarDay.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "settings/AppHub.h"
#include "settings/SettingsRequests.h"
#include "settings/SettingsTransfer.h"
#include "shell/widgets/MainWindow.h"

#include <QFile>
#include <QProcessEnvironment>
#include <algorithm>
#include <cmath>
#include <cstdio>

SnapshotScene::Env SnapshotScene::environment()
{
    Env env;
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    for (const QString& key : process.keys())
        env.insert(key, process.value(key));
    return env;
}

// Checks shape, year range and existence in that order, so the reason names the first thing wrong.
// "2024-2-3" passes, as padding is not needed. "2024-02-30" has a good shape and year but fails as
// "no such day". "-5-1-1" splits into four pieces and fails on shape.
std::optional<Instant> SnapshotScene::dateValue(const QString& text, const AppCalendar& calendar, QString* why)
{
    const auto refuse = [why](const QString& reason) -> std::optional<Instant> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QStringList pieces = text.trimmed().split(QLatin1Char('-'));
    int numbers[3] = {};
    bool wellFormed = pieces.size() == 3;
    for (qsizetype i = 0; wellFormed && i < 3; ++i) {
        const QString& piece = pieces[i];
        // Four digits at most keep toInt() far from overflow, and the digit test shuts out signs
        // and inner spaces, which toInt() would accept.
        wellFormed = !piece.isEmpty() && piece.size() <= 4 &&
                     std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        numbers[i] = wellFormed ? piece.toInt() : 0;
    }
    if (!wellFormed)
        return refuse(QStringLiteral("not a date of the form year-month-day"));
    // Beyond these years the calendar's arithmetic wraps to years no one meant.
    if (numbers[0] < kFirstYear || numbers[0] > kLastYear)
        return refuse(QStringLiteral("the year is not between %1 and %2").arg(kFirstYear).arg(kLastYear));
    if (!CalendarDay::exact(numbers[0], numbers[1], numbers[2]))
        return refuse(QStringLiteral("no such day"));
    return calendar.date(numbers[0], numbers[1], numbers[2]);
}

std::optional<Instant> SnapshotScene::stepDate(const QString& step, const QString& text, const AppCalendar& calendar)
{
    QString why;
    const std::optional<Instant> day = dateValue(text, calendar, &why);
    if (!day) {
        // The three-argument arg() fills all places in one pass, so a "%3" inside the user's text
        // is printed as it stands.
        const QString line = QStringLiteral("scene: %1 \"%2\" refused: %3\n").arg(step, text, why);
        std::fputs(line.toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    return day;
}

// The text "2.5" gives 2.5, "abc" gives 1.0, "-3" gives 0.0 and "1e9" gives 300.0.
double SnapshotScene::delaySeconds(const Env& env)
{
    const auto it = env.constFind(QStringLiteral("PLENNA_DELAY"));
    if (it == env.constEnd())
        return 1.0;
    bool ok = false;
    const double seconds = it->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return 1.0;
    // A scripted run must end: a wait longer than any run is given (1e9) would keep the window up for ever.
    constexpr double kLongestWait = 300.0;
    return std::clamp(seconds, 0.0, kLongestWait);
}

// Compares whole titles with case, in the order of model.events(). When several occurrences share
// a title, the first wins, and the caller gets a copy.
std::optional<EventInfo> SnapshotScene::findEvent(const AppModel& model, const QString& title)
{
    for (const EventInfo& e : model.events()) {
        if (e.title == title)
            return e;
    }
    return std::nullopt;
}

// The export comes before the import, so a run that asks for both writes the settings as they were
// before the import changed them. With PLENNA_REAL "1" the import is skipped without a line.
void SnapshotScene::runTransfer(AppModel& model, const Env& env)
{
    // Each step prints one "transfer: " line with what the user would have read.
    const auto print = [](const QString& text) {
        std::fputs(QString(QStringLiteral("transfer: ") + text + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    if (env.contains(QStringLiteral("PLENNA_EXPORT")))
        print(model.exportSettings(env.value(QStringLiteral("PLENNA_EXPORT"))).text);
    if (!env.contains(QStringLiteral("PLENNA_IMPORT")) ||
        env.value(QStringLiteral("PLENNA_REAL")) == QLatin1String("1"))
        return;
    QFile file(env.value(QStringLiteral("PLENNA_IMPORT")));
    // An export is small: anything bigger is not one.
    constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // Reading one byte past the limit shows that a file is too big without loading the rest: a
    // file of exactly 16 MiB passes, one byte more is refused.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(kMaxBytes + 1) : QByteArray();
    // An empty array alone would not tell an empty file from a failed read, so the open state and
    // the file error are asked as well. An empty file goes on to decode().
    if (!file.isOpen() || file.error() != QFileDevice::NoError || bytes.size() > kMaxBytes) {
        print(QStringLiteral("ファイルを開けません"));
        return;
    }
    const auto decoded = SettingsTransfer::decode(bytes);
    if (const auto* problem = std::get_if<SettingsTransfer::Problem>(&decoded))
        print(problem->description());
    else
        print(model.importSettings(std::get<SettingsTransfer::Imported>(decoded)).text);
}

SettingsRoute SnapshotScene::settingsRoute(const AppModel& model, const QString& sheet, const Env& env)
{
    // Empty parts are dropped, so a set name counts only after a non-empty tab. "settings" alone
    // gives one piece, and value(1) below is then an empty string instead of an access out of
    // range.
    const QStringList pieces = sheet.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    SettingsRoute route;
    route.tab = SettingsTabs::fromRaw(pieces.value(1)).value_or(SettingsTab::General);
    if (pieces.size() > 2) {
        for (const CalendarSet& set : model.sets()) {
            if (set.name == pieces[2]) {
                route.setID = set.id;
                break;
            }
        }
    }
    route.fantasticalImport = env.value(QStringLiteral("PLENNA_FANTASTICAL")) == QLatin1String("1");
    return route;
}

// The steps run before this returns; keys, mouse and capture wait for the event loop. The
// SynthInput is a child of the window and is destroyed with it, along with any work still waiting.
void SnapshotScene::runIfRequested(AppModel& model, MainWindow& window, const Env& env, std::function<void()> capture)
{
    if (!env.contains(QStringLiteral("PLENNA_SNAPSHOT")))
        return;
    // The clock of every timed step starts here.
    auto* timed = new SynthInput(window, env);

    // Fixed before the first step that touches the model.
    if (env.contains(QStringLiteral("PLENNA_PERMS")))
        Permissions::shared().fixForSnapshot(env.value(QStringLiteral("PLENNA_PERMS")));

    TaskScene::setDefaults(model, env);

    if (env.contains(QStringLiteral("PLENNA_INPUT")))
        model.setInput(env.value(QStringLiteral("PLENNA_INPUT")));

    runTransfer(model, env);
    SetScene::run(model, env);
    SetsScene::run(model, env);

    if (const QString sheet = env.value(QStringLiteral("PLENNA_SHEET")); sheet.startsWith(QLatin1String("settings")))
        SettingsRequests::open(settingsRoute(model, sheet, env));

    if (const auto mode = ViewModes::fromRaw(env.value(QStringLiteral("PLENNA_VIEW"))))
        model.setViewMode(*mode);

    // A refused day has already been reported by stepDate(), and the model keeps the day it had.
    if (env.contains(QStringLiteral("PLENNA_DAY"))) {
        if (const auto day =
                stepDate(QStringLiteral("PLENNA_DAY"), env.value(QStringLiteral("PLENNA_DAY")), model.calendar()))
            model.showDay(*day);
    }

    if (const auto preset = ColorPresets::fromRaw(env.value(QStringLiteral("PLENNA_PRESET"))))
        model.setColorPreset(*preset);

    // The value is a signed count of weeks; text that is no whole number skips the step.
    if (env.contains(QStringLiteral("PLENNA_MONTH_SCROLL"))) {
        bool ok = false;
        const int weeks = env.value(QStringLiteral("PLENNA_MONTH_SCROLL")).trimmed().toInt(&ok);
        if (ok)
            model.scrollMonth(weeks);
    }

    // Searches the events as they stand after the view, day and scroll steps. The event's day is
    // selected with it, so the two selections agree; an unknown title changes neither.
    if (env.contains(QStringLiteral("PLENNA_SELECT"))) {
        if (const auto event = findEvent(model, env.value(QStringLiteral("PLENNA_SELECT")))) {
            model.setSelectedEventID(event->id());
            model.setSelectedDay(model.calendar().startOfDay(event->start));
        }
    }

    if (env.contains(QStringLiteral("PLENNA_ZONE"))) {
        const QString zone = env.value(QStringLiteral("PLENNA_ZONE"));
        model.setPrefs([&zone](Prefs& p) { p.secondTimeZone = zone; });
    }

    CommandScene::run(model, env);
    NoticeScene::run(model, env);
    GridScene::run(model, window, env);

    // The delete confirmation for the first loaded occurrence with that title, or none.
    if (const QString sheet = env.value(QStringLiteral("PLENNA_SHEET")); sheet.startsWith(QLatin1String("delete:")))
        model.setPendingDelete(findEvent(model, sheet.mid(7)));
    RepeatScene::run(env);
    EditorScene::run(model, env);

    TaskScene::openSheet(model, env.value(QStringLiteral("PLENNA_SHEET")));
    if (env.contains(QStringLiteral("PLENNA_TASKS")))
        TaskScene::run(model, env.value(QStringLiteral("PLENNA_TASKS")));

    SetScene::openSheets(model, window, env);
    SetsScene::openSheets(model, window, env);
    MiniScene::run(env, window);
    if (env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("onboarding"))
        AppHub::showOnboarding();
    MenuScene::run(window, env);

    QWidget* content = window.centralWidget();
    // Keeps whatever surrounds the content: a window 740 high with content 700 high ends up 40
    // higher than kHeight, so the content itself gets the wanted size. A content without area
    // gives no such difference, and the window takes the size directly.
    if (content && !content->size().isEmpty())
        window.resize(window.size() - content->size() + QSize(MainWindow::kWidth, MainWindow::kHeight));
    else
        window.resize(MainWindow::kWidth, MainWindow::kHeight);

    // Keys, hover and drag, then the capture: equal times run in this order.
    timed->scheduleInput();
    // Queued last on purpose. With the default delay of 1.0 the capture shares its time with the
    // mouse press and runs right after it, but before the first drag step at 1.08.
    timed->at(delaySeconds(env), QStringLiteral("capture"), std::move(capture));
}
