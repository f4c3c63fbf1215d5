/*
 * Plays the change-notice steps in a fixed order: remote writes and a reload, then a search, then
 * opening the list. The notices the reload raises are therefore in place when the list opens and
 * when the dump line is built.
 */
#include "app/NoticeScene.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "notices/ChangeWatcher.h"
#include "notices/WatchedSource.h"

#include <QStringList>
#include <cstdio>

void NoticeScene::run(AppModel& model, const QMap<QString, QString>& env)
{
    if (env.contains(QStringLiteral("PLENNA_REMOTE"))) {
        // Straight to the unwrapped store: these are someone else's writes, not the app's.
        if (auto demo = std::dynamic_pointer_cast<DemoSource>(model.watchedSource().sharedBase())) {
            // The writes bypass the model, so it learns of them only through the full reload that
            // follows.
            demo->remoteChanges(env.value(QStringLiteral("PLENNA_REMOTE")));
            model.reloadAll();
        } else {
            std::fputs("scene: PLENNA_REMOTE ignored: it changes the demo data only\n", stderr);
        }
    }
    // What the field does after its pause: the text, then one search.
    if (env.contains(QStringLiteral("PLENNA_SEARCH"))) {
        model.setSearchText(env.value(QStringLiteral("PLENNA_SEARCH")));
        model.runSearch();
    }
    if (env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("notices") && model.watcher())
        model.watcher()->setOpen(true);
}

QString NoticeScene::dumpLine(const AppModel& model)
{
    // Without a watcher or without notices the list stays empty, and the line is just its
    // "notices: " prefix.
    QStringList items;
    if (const ChangeWatcher* watcher = model.watcher())
        for (const ChangeNotice& n : watcher->notices())
            items << n.title + QStringLiteral("｜") + n.message() + QStringLiteral("｜") + n.when();
    return QStringLiteral("notices: ") + items.join(QStringLiteral(" / "));
}
