#include "settings/HiddenStore.h"

#include "settings/PrefKeys.h"

#include <QJsonObject>

QMap<QString, double> HiddenStore::load(Instant now, const PrefsStore& store)
{
    const QJsonValue stored = store.value(PrefKeys::hiddenEvents);
    if (!stored.isObject())
        return {};
    const QJsonObject object = stored.toObject();
    const double oldest = now.secs() - expirySecs;
    QMap<QString, double> hidden;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isDouble())
            return {};
        const double end = it.value().toDouble();
        if (end >= oldest)
            hidden.insert(it.key(), end);
    }
    return hidden;
}

void HiddenStore::save(const QMap<QString, double>& hidden, PrefsStore& store)
{
    QJsonObject object;
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it)
        object.insert(it.key(), it.value());
    store.setValue(PrefKeys::hiddenEvents, object);
}

QString HiddenStore::hideKey(const EventInfo& event)
{
    return event.isRecurring ? event.id() : event.eventID;
}
