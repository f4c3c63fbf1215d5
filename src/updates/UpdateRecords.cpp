/*
 * Keeps a handful of values in one JSON object, with the file as the only state: nothing is cached
 * between calls. A getter reads the whole object and picks its key; a setter reads, changes and
 * writes it back, so the keys it does not touch survive.
 */
#include "updates/UpdateRecords.h"

#include "core/AppInfo.h"
#include "updates/UpdatePrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The records are a few short values; a larger file is not ours to read.
constexpr qint64 kMaxBytes = 64 * 1024;

} // namespace

QString UpdateRecords::path()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QLatin1Char('/') + AppInfo::appId() + QStringLiteral("/update-prompt.json");
}

QJsonObject UpdateRecords::read()
{
    QFile file(path());
    // An empty object stands for a file that cannot be used, as it does for invalid JSON below. A
    // setter called after that writes a file holding just its own key.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

void UpdateRecords::write(const QJsonObject& records)
{
    const QString p = path();
    QDir().mkpath(QFileInfo(p).absolutePath());
    // QSaveFile replaces the target only at commit(), so a failed write leaves the previous
    // records whole.
    QSaveFile file(p);
    if (!file.open(QIODevice::WriteOnly)) {
        UpdatePrompt::log(QStringLiteral("記録を書けませんでした: ") + p);
        return;
    }
    file.write(QJsonDocument(records).toJson(QJsonDocument::Indented));
    if (!file.commit())
        UpdatePrompt::log(QStringLiteral("記録を書けませんでした: ") + p);
}

bool UpdateRecords::autoInstall()
{
    return read().value(kAutoInstall).toBool(false);
}

void UpdateRecords::setAutoInstall(bool on)
{
    QJsonObject records = read();
    records.insert(kAutoInstall, on);
    write(records);
}

QString UpdateRecords::skippedVersion()
{
    return read().value(kSkippedVersion).toString();
}

void UpdateRecords::skip(const QString& version)
{
    QJsonObject records = read();
    records.insert(kSkippedVersion, version);
    write(records);
}

bool UpdateRecords::isSkipped(const QString& version)
{
    const QJsonValue skipped = read().value(kSkippedVersion);
    // Skipping 1.4 also covers 1.3, while 1.5 is offered again. The type check keeps a missing
    // record from being compared as if it were version 0.
    return skipped.isString() && !UpdatePrompt::isNewer(version, skipped.toString());
}

void UpdateRecords::clearRecords()
{
    QJsonObject records = read();
    for (const QString& key : {kSkippedVersion, kAutoInstall, kSnoozedVersion, kSnoozedUntil})
        records.remove(key);
    write(records);
}
