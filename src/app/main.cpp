#include "app/AppDelegate.h"
#include "app/SnapshotScene.h"
#include "core/RunOptions.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The one place that reads the run's PLENNA_* variables; everything else is handed the options.
    RunOptions::install(RunOptions::fromEnvironment(SnapshotScene::environment()));
    AppDelegate::choosePlatform();
    QApplication app(argc, argv);
    AppDelegate delegate;
    delegate.launch();
    return app.exec();
}
