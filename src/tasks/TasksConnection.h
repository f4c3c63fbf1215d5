#pragma once

#include <QString>

/// The state of the connection to the task store: loading until the first load has finished, then the
/// outcome of the last applied load.
struct TasksConnection {
    enum class State { Working, Failed, Connected };

    State state = State::Working;
    /// The loading text while working, the failure's description when failed, empty when connected.
    QString text;

    static TasksConnection working();
    static TasksConnection failed(QString description) { return {State::Failed, std::move(description)}; }
    static TasksConnection connected() { return {State::Connected, {}}; }

    bool operator==(const TasksConnection&) const = default;
};
