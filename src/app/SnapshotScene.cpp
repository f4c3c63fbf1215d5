#include "app/SnapshotScene.h"

#include "app/TaskScene.h"
#include "model/AppModel.h"
#include "shell/widgets/MainWindow.h"

#include <QProcessEnvironment>
#include <QTimer>
#include <cmath>

SnapshotScene::Env SnapshotScene::environment()
{
    Env env;
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    for (const QString& key : process.keys())
        env.insert(key, process.value(key));
    return env;
}

std::optional<Instant> SnapshotScene::dateValue(const QString& text, const AppCalendar& calendar)
{
    QList<int> numbers;
    for (const QString& piece : text.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = piece.toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    return calendar.date(numbers[0], numbers[1], numbers[2]);
}

double SnapshotScene::delaySeconds(const Env& env)
{
    const auto it = env.constFind(QStringLiteral("PLENNA_DELAY"));
    if (it == env.constEnd())
        return 1.0;
    bool ok = false;
    const double seconds = it->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return 1.0;
    return std::max(seconds, 0.0);
}

std::optional<EventInfo> SnapshotScene::findEvent(const AppModel& model, const QString& title)
{
    for (const EventInfo& e : model.events()) {
        if (e.title == title)
            return e;
    }
    return std::nullopt;
}

void SnapshotScene::runIfRequested(AppModel& model, MainWindow& window, const Env& env, std::function<void()> capture)
{
    if (!env.contains(QStringLiteral("PLENNA_SNAPSHOT")))
        return;

    if (const auto mode = ViewModes::fromRaw(env.value(QStringLiteral("PLENNA_VIEW"))))
        model.setViewMode(*mode);

    if (env.contains(QStringLiteral("PLENNA_DAY"))) {
        if (const auto day = dateValue(env.value(QStringLiteral("PLENNA_DAY")), model.calendar()))
            model.showDay(*day);
    }

    if (env.contains(QStringLiteral("PLENNA_MONTH_SCROLL"))) {
        bool ok = false;
        const int weeks = env.value(QStringLiteral("PLENNA_MONTH_SCROLL")).trimmed().toInt(&ok);
        if (ok)
            model.scrollMonth(weeks);
    }

    if (env.contains(QStringLiteral("PLENNA_SELECT"))) {
        if (const auto event = findEvent(model, env.value(QStringLiteral("PLENNA_SELECT")))) {
            model.setSelectedEventID(event->id());
            model.setSelectedDay(model.calendar().startOfDay(event->start));
        }
    }

    if (env.contains(QStringLiteral("PLENNA_TASKS")))
        TaskScene::run(model, env.value(QStringLiteral("PLENNA_TASKS")));

    QWidget* content = window.centralWidget();
    if (content && !content->size().isEmpty())
        window.resize(window.size() - content->size() + QSize(MainWindow::kWidth, MainWindow::kHeight));
    else
        window.resize(MainWindow::kWidth, MainWindow::kHeight);

    // Bounded before rounding: a delay past what an int of milliseconds holds waits as long as one can.
    const int ms = static_cast<int>(std::llround(std::min(delaySeconds(env) * 1000, 2e9)));
    QTimer::singleShot(ms, &window, std::move(capture));
}
