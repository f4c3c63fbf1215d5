#pragma once

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QTemporaryDir>
#include <memory>

/// A model over the demo data with its own sets file and in-memory preferences, so that no test sees another's
/// state or the user's.
struct DemoModel {
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    AppModel model{std::make_shared<DemoSource>(),
                   dir.filePath(QStringLiteral("sets.json")),
                   [] { return DemoSource::now(); },
                   false,
                   false,
                   &prefs};
};
