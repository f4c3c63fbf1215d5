#include "app/TaskScene.h"

#include "app/SnapshotScene.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"
#include "tasks/TasksModel.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr int kStepMs = 150;

QList<TaskItem> tasksNamed(const TasksModel& tasks, const QString& ids)
{
    QList<TaskItem> out;
    for (const QString& id : ids.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        for (const TaskList& list : tasks.lists()) {
            for (const TaskItem& t : list.tasks) {
                if (t.id == id)
                    out.append(t);
            }
        }
    }
    return out;
}

void runStep(AppModel& model, const QString& step)
{
    if (step == QLatin1String("undo")) {
        model.undoLast();
        return;
    }
    if (step == QLatin1String("redo")) {
        model.redoLast();
        return;
    }
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    if (!tasks || colon < 0)
        return;
    const QString verb = step.left(colon);
    const QString rest = step.mid(colon + 1);
    const qsizetype eq = rest.indexOf(QLatin1Char('='));
    const QString subject = eq < 0 ? rest : rest.left(eq);
    const QString value = eq < 0 ? QString() : rest.mid(eq + 1);
    if (verb == QLatin1String("add")) {
        tasks->add(value, QString(), std::nullopt, false, subject);
        return;
    }
    const QList<TaskItem> named = tasksNamed(*tasks, subject);
    if (named.isEmpty())
        return;
    const bool many = subject.contains(QLatin1Char('+'));
    if (verb == QLatin1String("complete")) {
        many ? TaskActions::completeMany(named, model) : TaskActions::complete(named[0], model);
    } else if (verb == QLatin1String("due") || verb == QLatin1String("nodue")) {
        std::optional<Instant> day;
        if (verb == QLatin1String("due")) {
            day = SnapshotScene::stepDate(QStringLiteral("PLENNA_TASKS due"), value, model.calendar());
            if (!day)
                return;
        }
        many ? TaskActions::setDueMany(named, day, model) : TaskActions::setDue(named[0], day, model);
    } else if (verb == QLatin1String("move")) {
        many ? TaskActions::moveMany(named, value, model) : TaskActions::move(named[0], value, model);
    } else if (verb == QLatin1String("delete")) {
        many ? TaskActions::removeMany(named, model) : TaskActions::remove(named[0], model);
    }
}

} // namespace

void TaskScene::run(AppModel& model, const QString& steps)
{
    const QStringList list = steps.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QPointer<AppModel> guard(&model);
    for (qsizetype i = 0; i < list.size(); ++i) {
        QTimer::singleShot(kStepMs * static_cast<int>(i + 1), &model, [guard, step = list[i].trimmed()] {
            if (guard)
                runStep(*guard, step);
        });
    }
}

void TaskScene::openSheet(AppModel& model, const QString& sheet)
{
    if (sheet != QLatin1String("task"))
        return;
    if (const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock()))
        tasks->setAddingTask(true);
}
