/*
 * Turns scripted text into task actions and shows a task's context menu for a capture. Each step
 * in the list gets its own single-shot timer on the model; when it fires, the step is split into
 * verb, subject and value and passed to the task model or the task actions. The menu functions
 * share the menu pointer and its position: beforeCapture has to run first, because withMenus and
 * dumpLines only read them and add nothing when that menu is gone or hidden.
 */
#include "app/TaskScene.h"

#include "app/MenuText.h"
#include "app/SnapshotScene.h"
#include "core/L.h"
#include "model/AppModel.h"
#include "tasks/TaskActions.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskChip.h"
#include "tasks/widgets/TaskMenu.h"
#include "tasks/widgets/TaskRow.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// Also the delay before the first step.
constexpr int kStepMs = 150;

// Results follow the order of the ids, not of the lists. An id that matches nothing adds nothing,
// and an id written twice gives its task twice.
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

// Splits at the first ":" and then at the first "=": "due:a+b=2024-05-01" gives verb "due",
// subject "a+b" and value "2024-05-01". Undo and redo have no colon, so they are matched before
// the split.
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
    // Null when the writer is gone or is another type, and the step is then dropped. Otherwise the
    // shared pointer keeps the task model alive until the step ends.
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    if (!tasks || colon < 0)
        return;
    const QString verb = step.left(colon);
    const QString rest = step.mid(colon + 1);
    // Later "=" signs stay in the value, so "add:L1=a=b" adds the title "a=b" to list L1.
    const qsizetype eq = rest.indexOf(QLatin1Char('='));
    const QString subject = eq < 0 ? rest : rest.left(eq);
    const QString value = eq < 0 ? QString() : rest.mid(eq + 1);
    // Handled before the lookup below because its subject is a list id, which would normally match
    // no task and end the step.
    if (verb == QLatin1String("add")) {
        tasks->add(value, QString(), std::nullopt, false, subject);
        return;
    }
    const QList<TaskItem> named = tasksNamed(*tasks, subject);
    if (named.isEmpty())
        return;
    // Decided by the text, not by how many tasks were found: "a+x" with an unknown x still takes
    // the batch form, with one task.
    const bool many = subject.contains(QLatin1Char('+'));
    if (verb == QLatin1String("complete")) {
        many ? TaskActions::completeMany(named, model) : TaskActions::complete(named[0], model);
    } else if (verb == QLatin1String("due") || verb == QLatin1String("nodue")) {
        std::optional<Instant> day;
        // An unreadable date has to stop here, since an empty day is what "nodue" passes on.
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
        // All timers start now with growing delays, so the third step fires at 450 ms. With the
        // model as context object, Qt drops steps still pending when it is destroyed.
        QTimer::singleShot(kStepMs * static_cast<int>(i + 1), &model, [guard, step = list[i].trimmed()] {
            if (guard)
                runStep(*guard, step);
        });
    }
}

void TaskScene::setDefaults(AppModel& model, const QMap<QString, QString>& env)
{
    // Without the variable neither default is touched, the task list included.
    if (!env.contains(QStringLiteral("PLENNA_DEFAULT")))
        return;
    const QString title = env.value(QStringLiteral("PLENNA_DEFAULT"));
    std::optional<CalendarRef> calendar;
    for (const CalInfo& c : model.calendars()) {
        if (c.ref.title == title) {
            calendar = c.ref;
            break;
        }
    }
    model.setGlobalDefaults(calendar, L(QStringLiteral("マイタスク")));
}

void TaskScene::openSheet(AppModel& model, const QString& sheet)
{
    if (sheet != QLatin1String("task"))
        return;
    if (const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock()))
        tasks->setAddingTask(true);
}

namespace {

// The task menu the scene opened, and where: a window kept off every screen would place a real one elsewhere.
QPointer<QMenu> g_taskMenu;
// In global coordinates; withMenus reads it only after finding the menu visible.
QPoint g_taskMenuAt;

// The row or chip that shows the first task with that title.
QWidget* taskView(QWidget& window, const QString& title, TaskItem* found)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* row = qobject_cast<TaskRow*>(w); row && row->task().title == title) {
            *found = row->task();
            return w;
        }
        if (auto* chip = qobject_cast<TaskChip*>(w); chip && chip->task().title == title) {
            *found = chip->task();
            return w;
        }
    }
    // The caller's task is left as it was when nothing matches.
    return nullptr;
}

} // namespace

void TaskScene::beforeCapture(AppModel& model, QWidget& window, const QMap<QString, QString>& env)
{
    if (!env.contains(QStringLiteral("PLENNA_TASK_MENU")))
        return;
    TaskItem task;
    QWidget* view = taskView(window, env.value(QStringLiteral("PLENNA_TASK_MENU")), &task);
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    if (!view || !tasks)
        return;
    g_taskMenu = TaskMenu::build(task, model, tasks->lists(), view);
    // Halfway across the view and at most 10 pixels down: a 200 by 60 view gives (100, 10), one 16
    // high gives y = 8.
    g_taskMenuAt = view->mapToGlobal(QPoint(view->width() / 2, std::min(view->height() / 2, 10)));
    // Unlike exec(), popup() returns at once, so the capture can follow while the menu is open.
    g_taskMenu->popup(g_taskMenuAt);
}

QImage TaskScene::withMenus(const QImage& image, const QWidget* view)
{
    if (!g_taskMenu || !g_taskMenu->isVisible() || !view || image.isNull())
        return image;
    // Shares its pixels with the argument until painting starts, which detaches it and leaves the
    // caller's image unchanged.
    QImage out = image;
    QPainter p(&out);
    // The offset is in the view's coordinates, so the menu lands in the right place only if the
    // image starts at the view's top-left corner.
    g_taskMenu->render(
        &p, view->mapFromGlobal(g_taskMenuAt), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return out;
}

QStringList TaskScene::dumpLines()
{
    if (!g_taskMenu || !g_taskMenu->isVisible())
        return {};
    QStringList lines{QStringLiteral("taskMenu: ") + MenuText::entries(*g_taskMenu)};
    // Only direct submenus get a line of their own.
    for (const QAction* a : g_taskMenu->actions()) {
        if (a->menu())
            lines << QStringLiteral("taskMenu ") + a->text() + QStringLiteral(": ") + MenuText::entries(*a->menu());
    }
    return lines;
}
