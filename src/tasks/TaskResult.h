#pragma once

#include "tasks/TaskError.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <utility>
#include <variant>

/// The outcome of an asynchronous task operation: a value or the error that ended it.
template <typename T> class TaskResult {
public:
    TaskResult(T value) : m_v(std::move(value)) {}
    TaskResult(TaskError error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    const T& value() const { return std::get<0>(m_v); }
    const TaskError& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, TaskError> m_v;
};

/// What an operation without a value gives on success.
struct TaskDone {};

/// Receives the outcome of an asynchronous task operation, on the main thread, exactly once.
template <typename T> using TaskReply = std::function<void(TaskResult<T>)>;

/// Calls `reply` from the event loop, never from inside the call that started the operation, so a caller's
/// state is settled before any answer arrives.
template <typename T> void answerLater(TaskReply<T> reply, TaskResult<T> result)
{
    QTimer::singleShot(
        0, QCoreApplication::instance(), [reply = std::move(reply), result = std::move(result)] { reply(result); });
}
