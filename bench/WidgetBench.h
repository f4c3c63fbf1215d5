#pragma once

#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <functional>

/// Runs the benchmarks of a program that draws widgets: on the offscreen platform unless another is named, in the
/// app's font. `release` lets go of the widgets the benchmarks made while the application still stands.
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& release = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    return 0;
}
