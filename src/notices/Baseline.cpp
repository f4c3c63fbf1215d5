#include "notices/Baseline.h"

#include "notices/ChangeNotice.h"
#include "settings/JsonReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace {

// Far above any real snapshot (one entry is about 250 bytes); a larger file is not ours to read whole.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
/// The text gathered before it is written out.
constexpr qsizetype kPieceBytes = 64 * 1024;

/// The compact JSON text of a lone value.
QByteArray compact(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray Baseline::toJson() const
{
    QByteArray json;
    QBuffer buffer(&json);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return json;
}

bool Baseline::write(QIODevice& out) const
{
    // The members in the order of a JSON object's sorted keys, as a whole document would write them.
    QByteArray piece("{");
    if (calendarIDs) {
        QStringList ids(calendarIDs->begin(), calendarIDs->end());
        std::sort(ids.begin(), ids.end());
        piece +=
            "\"calendarIDs\":" + QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact) + ',';
    }
    piece += "\"events\":[";
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (i > 0)
            piece += ',';
        piece += QJsonDocument(events.at(i).toJson()).toJson(QJsonDocument::Compact);
        if (piece.size() >= kPieceBytes) {
            if (out.write(piece) != piece.size())
                return false;
            piece.truncate(0);
        }
    }
    piece += "],\"from\":" + compact(NoticeTime::toJson(from)) +
             ",\"savedAt\":" + compact(NoticeTime::toJson(savedAt)) + ",\"to\":" + compact(NoticeTime::toJson(to)) +
             '}';
    return out.write(piece) == piece.size();
}

namespace {

/// The snapshot of a parsed document. Calendar ids and titles repeat from entry to entry: each is kept once.
std::optional<Baseline> fromDocument(const QJsonDocument& doc)
{
    if (!doc.isObject())
        return std::nullopt;
    try {
        const JsonReader r(doc.object(), {});
        Baseline b;
        b.from = NoticeTime::fromJson(r.required(QStringLiteral("from")), QStringLiteral("from"));
        b.to = NoticeTime::fromJson(r.required(QStringLiteral("to")), QStringLiteral("to"));
        b.savedAt = NoticeTime::fromJson(r.required(QStringLiteral("savedAt")), QStringLiteral("savedAt"));
        const QJsonArray entries = r.requiredArray(QStringLiteral("events"));
        b.events.reserve(entries.size());
        QSet<QString> texts;
        auto once = [&texts](QString& text) { text = *texts.insert(text); };
        for (qsizetype i = 0; i < entries.size(); ++i) {
            WatchedEvent e = WatchedEvent::fromJson(entries.at(i), QStringLiteral("events[%1]").arg(i));
            once(e.calendarID);
            once(e.title);
            b.events << std::move(e);
        }
        if (const std::optional<QStringList> ids = r.optionalStringList(QStringLiteral("calendarIDs")))
            b.calendarIDs = QSet<QString>(ids->begin(), ids->end());
        return b;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

QJsonDocument parsed(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError ? doc : QJsonDocument();
}

} // namespace

std::optional<Baseline> Baseline::fromJson(const QByteArray& json)
{
    return fromDocument(parsed(json));
}

std::optional<Baseline> Baseline::load(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    // The text goes once it is parsed: a busy store's snapshot would otherwise be held as text, as a document
    // and as entries at once.
    return fromDocument(parsed(file.readAll()));
}

bool Baseline::save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
