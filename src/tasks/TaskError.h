#pragma once

#include <QString>

/// Why a task operation failed, with the text the result lines and the failed state show.
struct TaskError {
    enum class Kind {
        /// The store refused; the text is its own message.
        Store,
        /// Access to the task store is refused.
        Denied,
        /// Access has not been asked for yet while onboarding holds the request.
        NotAsked,
        /// The task is gone (deleted elsewhere).
        NotFound,
        /// The task list is gone.
        ListNotFound,
        /// No task writer is connected.
        NotConnected,
    };

    Kind kind = Kind::Store;
    QString text;

    static TaskError store(QString message) { return {Kind::Store, std::move(message)}; }
    /// A known failure with its own text (not for Store).
    static TaskError of(Kind kind);

    bool operator==(const TaskError&) const = default;
};
