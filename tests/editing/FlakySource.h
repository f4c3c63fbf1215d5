#pragma once

#include "events/DemoSource.h"
#include "events/SourceError.h"

/// The demo store with writes that fail on demand, as a busy store or an offline calendar would.
class FlakySource : public DemoSource {
public:
    /// The next writes of these kinds fail, one per count.
    int failUpdates = 0;
    int failRemoves = 0;
    int failRestores = 0;
    int failLookups = 0;

    std::optional<EventInfo> event(const QString& eventID) override
    {
        failIf(failLookups);
        return DemoSource::event(eventID);
    }

    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override
    {
        failIf(failUpdates);
        return DemoSource::update(event, draft, span);
    }
    DeletedEvent remove(const EventInfo& event, EditSpan span) override
    {
        failIf(failRemoves);
        return DemoSource::remove(event, span);
    }
    QString restore(const DeletedEvent& deleted) override
    {
        failIf(failRestores);
        return DemoSource::restore(deleted);
    }

private:
    static void failIf(int& count)
    {
        if (count <= 0)
            return;
        --count;
        throw StoreError(QStringLiteral("busy"));
    }
};
