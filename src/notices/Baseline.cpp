#include "notices/Baseline.h"

#include "notices/ChangeNotice.h"
#include "notices/SnapshotText.h"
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

/// Calendar ids and titles repeat from entry to entry: each is kept once.
class EntryReader {
public:
    void read(const QJsonValue& value, Baseline& b)
    {
        WatchedEvent e = WatchedEvent::fromJson(value, QStringLiteral("events[%1]").arg(b.events.size()));
        e.calendarID = *m_texts.insert(e.calendarID);
        e.title = *m_texts.insert(e.title);
        b.events << std::move(e);
    }

private:
    QSet<QString> m_texts;
};

/// The snapshot of a parsed document; with `entries` given, its own "events" are left out and those texts read
/// instead, a few at a time.
std::optional<Baseline>
fromDocument(const QJsonDocument& doc, const QByteArray& json = {}, const SnapshotText* entries = nullptr)
{
    if (!doc.isObject())
        return std::nullopt;
    try {
        const JsonReader r(doc.object(), {});
        Baseline b;
        b.from = NoticeTime::fromJson(r.required(QStringLiteral("from")), QStringLiteral("from"));
        b.to = NoticeTime::fromJson(r.required(QStringLiteral("to")), QStringLiteral("to"));
        b.savedAt = NoticeTime::fromJson(r.required(QStringLiteral("savedAt")), QStringLiteral("savedAt"));
        const QJsonArray stored = r.requiredArray(QStringLiteral("events"));
        EntryReader reader;
        if (!entries) {
            b.events.reserve(stored.size());
            for (const QJsonValue& v : stored)
                reader.read(v, b);
        } else {
            b.events.reserve(qsizetype(entries->entries.size()));
            for (size_t first = 0; first < entries->entries.size();) {
                size_t last = first;
                const qsizetype begin = entries->entries[first].first;
                while (last + 1 < entries->entries.size() && entries->entries[last + 1].second - begin < kPieceBytes)
                    ++last;
                const QJsonDocument piece =
                    QJsonDocument::fromJson('[' + json.mid(begin, entries->entries[last].second - begin) + ']');
                if (!piece.isArray() || piece.array().size() != qsizetype(last - first + 1))
                    return std::nullopt;
                for (const QJsonValue& v : piece.array())
                    reader.read(v, b);
                first = last + 1;
            }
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
    // Parsed whole, a large snapshot would take several times its size as a document: the entries are parsed a
    // piece at a time, around a document of the rest.
    if (const std::optional<SnapshotText> text = SnapshotText::of(json)) {
        const QJsonDocument rest = parsed(json.left(text->open + 1) + json.mid(text->close));
        return fromDocument(rest, json, &*text);
    }
    return fromDocument(parsed(json));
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
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
