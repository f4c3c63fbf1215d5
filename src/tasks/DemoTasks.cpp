/*
 * Serves a fixed set of task lists through the backend interface and answers writes with plausible
 * results. content() builds the lists anew for each load, and no write touches them, so an
 * inserted task exists only in the reply to its caller. Every reply goes out through answerLater,
 * and no method here answers with an error.
 */
#include "tasks/DemoTasks.h"

#include "core/AppCalendar.h"
#include "core/L.h"
#include "core/RunOptions.h"

#include <QUuid>

QList<TaskList> DemoTasks::content()
{
    const AppCalendar cal;
    // The hour defaults to 0, so day(30) is the start of the 30th, while day(29, 15) is 15:00 on
    // the 29th and goes with the time flag set on t3.
    const auto day = [&](int d, int hour = 0) { return cal.date(2026, 9, d, hour); };
    const QString l1 = QStringLiteral("l1");
    QList<TaskList> out{
        {l1,
         L(QStringLiteral("マイタスク")),
         {
             {QStringLiteral("t1"), l1, L(QStringLiteral("見積書を送る")), {}, day(30), {}, QStringLiteral("1")},
             {QStringLiteral("t2"), l1, L(QStringLiteral("請求書の確認")), {}, {}, {}, QStringLiteral("2")},
             {QStringLiteral("t3"),
              l1,
              L(QStringLiteral("スライドの差し替え")),
              L(QStringLiteral("p12 と p18")),
              day(29, 15),
              {},
              QStringLiteral("3"),
              true},
         }},
        {QStringLiteral("l2"),
         L(QStringLiteral("北村商事")),
         {{QStringLiteral("t4"),
           QStringLiteral("l2"),
           L(QStringLiteral("報告書を提出")),
           {},
           {},
           {},
           QStringLiteral("1")}}},
    };
    // Checked inside content(), so the two extra lists follow the option as it stands at that
    // load.
    if (RunOptions::current().demoReminders) {
        out.append({QStringLiteral("r1"), L(QStringLiteral("マイタスク")), {}, true});
        out.append({QStringLiteral("r2"), L(QStringLiteral("買い物")), {}, true});
    }
    return out;
}

void DemoTasks::lists(TaskReply<QList<TaskList>> reply)
{
    answerLater<QList<TaskList>>(std::move(reply), content());
}

void DemoTasks::setCompleted(const TaskItem&, bool, TaskReply<TaskDone> reply)
{
    answerLater<TaskDone>(std::move(reply), TaskDone{});
}

void DemoTasks::insert(const QString& title,
                       const std::optional<QString>& notes,
                       std::optional<Instant> due,
                       bool dueHasTime,
                       const QString& listID,
                       TaskReply<TaskItem> reply)
{
    // Each insert gets a fresh upper-case UUID, so new tasks cannot clash with t1 to t4. The time
    // flag is kept only with a due date: dueHasTime without `due` gives false.
    TaskItem task{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                  listID,
                  title,
                  notes,
                  due,
                  {},
                  QStringLiteral("0"),
                  dueHasTime && due.has_value()};
    answerLater<TaskItem>(std::move(reply), task);
}

void DemoTasks::remove(const TaskItem&, TaskReply<TaskDone> reply)
{
    answerLater<TaskDone>(std::move(reply), TaskDone{});
}

void DemoTasks::update(const TaskItem& task,
                       const QString& title,
                       const std::optional<QString>& notes,
                       std::optional<Instant> due,
                       bool dueHasTime,
                       TaskReply<TaskItem> reply)
{
    // The answer is the caller's own task with the new fields put in; it is not looked up, so an
    // unknown id succeeds too.
    answerLater<TaskItem>(std::move(reply),
                          task.with({.title = title, .notes = notes, .due = due, .dueHasTime = dueHasTime}));
}

void DemoTasks::move(const TaskItem& task, const QString& listID, TaskReply<TaskItem> reply)
{
    answerLater<TaskItem>(std::move(reply), task.with({.listID = listID}));
}
