/*
 * Decodes a version feed from JSON into an UpdateFeed. A value of the wrong type rejects the whole
 * feed, whereas an unusable address only leaves its own field empty.
 */
#include "updates/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// One address of the feed: absent (or null) → absent; a string → resolved; any other type → unreadable feed.
bool readAddress(const QJsonObject& object, const QString& key, const QUrl& base, std::optional<QUrl>* out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    const QUrl relative(value.toString(), QUrl::StrictMode);
    // Returning true without setting `out` means the address is left out and the feed still
    // counts.
    if (!relative.isValid())
        return true;
    const QUrl absolute = base.resolved(relative);
    if (!absolute.isValid())
        return true;
    // The test runs on the resolved address, so a relative one passes by sharing the base's
    // origin. A feed read from a local file may name any scheme.
    if (!base.isLocalFile() && absolute.scheme() != QLatin1String("https") && !sameOrigin(absolute, base))
        return true;
    *out = absolute;
    return true;
}

} // namespace

std::optional<UpdateFeed> UpdateFeed::decode(const QByteArray& json, const QUrl& base)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue version = object.value(QStringLiteral("version"));
    if (!version.isString())
        return std::nullopt;
    UpdateFeed feed;
    feed.version = version.toString();
    if (!readAddress(object, QStringLiteral("url"), base, &feed.page) ||
        !readAddress(object, QStringLiteral("zip"), base, &feed.zip) ||
        !readAddress(object, QStringLiteral("notes"), base, &feed.notes))
        return std::nullopt;
    return feed;
}
