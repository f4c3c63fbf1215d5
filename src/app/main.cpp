#include "app/AppDelegate.h"
#include "app/SnapshotScene.h"
#include "core/AppInfo.h"
#include "core/RunOptions.h"
#include "core/Snapshot.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    // The one place that reads the run's PLENNA_* variables; everything else is handed the options.
    RunOptions::install(RunOptions::fromEnvironment(SnapshotScene::environment()));
    AppDelegate::choosePlatform();
    QApplication app(argc, argv);
    // One running copy per user: a second start hands over its arguments and ends. Automation runs stand alone.
    std::unique_ptr<SingleInstance> instance;
    if (!Snapshot::isRequested()) {
        instance = std::make_unique<SingleInstance>(SingleInstance::defaultName(AppInfo::appId()));
        if (instance->handOver(QCoreApplication::arguments()))
            return 0;
        instance->listen();
    }
    AppDelegate delegate;
    delegate.launch();
    if (instance)
        QObject::connect(instance.get(), &SingleInstance::started, &delegate, &AppDelegate::reopen);
    return app.exec();
}
