#include "settings/HiddenStore.h"

#include "settings/PrefKeys.h"

#include <QJsonObject>

#include <algorithm>

namespace {

// Whether every entry of a stored value reads: an object of numbers (or nothing at all).
bool readsWhole(const QJsonValue& stored)
{
    if (stored.isUndefined())
        return true;
    if (!stored.isObject())
        return false;
    const QJsonObject object = stored.toObject();
    return std::all_of(object.constBegin(), object.constEnd(), [](const QJsonValue& v) { return v.isDouble(); });
}

} // namespace

QMap<QString, double> HiddenStore::load(Instant now, const PrefsStore& store)
{
    const QJsonValue stored = store.value(PrefKeys::hiddenEvents);
    if (!stored.isObject())
        return {};
    const QJsonObject object = stored.toObject();
    const double oldest = now.secs() - expirySecs;
    QMap<QString, double> hidden;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Entry by entry: one that does not read is skipped, the others stay hidden.
        if (!it.value().isDouble())
            continue;
        const double end = it.value().toDouble();
        if (end >= oldest)
            hidden.insert(it.key(), end);
    }
    return hidden;
}

void HiddenStore::save(const QMap<QString, double>& hidden, PrefsStore& store)
{
    // What did not read is kept aside, once, before it is replaced: a newer copy of the app may have written it.
    const QJsonValue stored = store.value(PrefKeys::hiddenEvents);
    if (!readsWhole(stored) && !store.contains(PrefKeys::hiddenEventsUnread))
        store.setValue(PrefKeys::hiddenEventsUnread, stored);
    QJsonObject object;
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it)
        object.insert(it.key(), it.value());
    store.setValue(PrefKeys::hiddenEvents, object);
}

QString HiddenStore::hideKey(const EventInfo& event)
{
    return event.isRecurring ? event.id() : event.eventID;
}
