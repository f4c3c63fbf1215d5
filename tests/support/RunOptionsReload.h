#pragma once

#include "core/RunOptions.h"

#include <QProcessEnvironment>

/// Installs the run options that the process environment now asks for, as the app does at start-up. Tests that
/// set or clear PLENNA_* variables call it after each change.
inline void reloadRunOptions()
{
    QMap<QString, QString> env;
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    for (const QString& key : process.keys())
        env.insert(key, process.value(key));
    RunOptions::install(RunOptions::fromEnvironment(env));
}
