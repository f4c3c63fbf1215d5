#pragma once

#include "BusyYear.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/MemorySource.h"

#include <QTemporaryDir>
#include <memory>

/// A started model over the busy year (`events` of them) in an in-memory source, in `mode`, its clock at
/// 29 September 2026 13:40, with a settings file and preferences of its own.
struct BusyModel {
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
    std::unique_ptr<AppModel> model;
    QList<EventInfo> year;

    explicit BusyModel(ViewMode mode, int events = BusyYear::kEvents)
    {
        const AppCalendar cal(2);
        source->cals = BusyYear::calendars();
        year = BusyYear::events(cal, events);
        source->setStored(year);
        const Instant now = cal.date(2026, 9, 29, 13, 40);
        model = std::make_unique<AppModel>(
            source, dir.filePath(QStringLiteral("sets.json")), [now] { return now; }, false, false, &prefs);
        model->start(false);
        model->setViewMode(mode);
    }
};
