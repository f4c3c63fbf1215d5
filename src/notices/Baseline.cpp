#include "notices/Baseline.h"

#include "notices/ChangeNotice.h"
#include "settings/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>

namespace {

// Far above any real snapshot (one entry is about 250 bytes); a larger file is not ours to read whole.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

} // namespace

QByteArray Baseline::toJson() const
{
    QJsonArray entries;
    for (const WatchedEvent& e : events)
        entries.append(e.toJson());
    QJsonObject o{
        {QStringLiteral("from"), NoticeTime::toJson(from)},
        {QStringLiteral("to"), NoticeTime::toJson(to)},
        {QStringLiteral("savedAt"), NoticeTime::toJson(savedAt)},
        {QStringLiteral("events"), entries},
    };
    if (calendarIDs) {
        QStringList ids(calendarIDs->begin(), calendarIDs->end());
        std::sort(ids.begin(), ids.end());
        o.insert(QStringLiteral("calendarIDs"), QJsonArray::fromStringList(ids));
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Baseline> Baseline::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    try {
        const JsonReader r(doc.object(), {});
        Baseline b;
        b.from = NoticeTime::fromJson(r.required(QStringLiteral("from")), QStringLiteral("from"));
        b.to = NoticeTime::fromJson(r.required(QStringLiteral("to")), QStringLiteral("to"));
        b.savedAt = NoticeTime::fromJson(r.required(QStringLiteral("savedAt")), QStringLiteral("savedAt"));
        const QJsonArray entries = r.requiredArray(QStringLiteral("events"));
        b.events.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            b.events << WatchedEvent::fromJson(entries.at(i), QStringLiteral("events[%1]").arg(i));
        if (const std::optional<QStringList> ids = r.optionalStringList(QStringLiteral("calendarIDs")))
            b.calendarIDs = QSet<QString>(ids->begin(), ids->end());
        return b;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

std::optional<Baseline> Baseline::load(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    return fromJson(file.readAll());
}

bool Baseline::save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toJson());
    return file.commit();
}
