/*
 * Locates the folder the running app was installed in, parses and produces its small JSON
 * description, and decides whether an update may replace that folder. canReplace builds on the
 * rest: read supplies the id to compare, and isManagedPlace rules out locations by their path. No
 * state is kept between calls, so an answer holds only for the moment it was asked.
 */
#include "updates/AppInstall.h"

#include "updates/UpdatePrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

QString AppInstall::runningPrefix()
{
    // canonicalFilePath yields an empty string when the folder does not exist; canReplace refuses
    // an empty prefix.
    const QFileInfo prefix(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    return prefix.canonicalFilePath();
}

std::optional<AppInstall::Info> AppInstall::read(const QString& prefix)
{
    QFile file(QDir(prefix).filePath(QStringLiteral("app-info.json")));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue id = o.value(QStringLiteral("id"));
    const QJsonValue name = o.value(QStringLiteral("name"));
    const QJsonValue version = o.value(QStringLiteral("version"));
    // A missing name is tolerated and reads as an empty string, but the id must be non-empty
    // because canReplace compares it.
    if (!id.isString() || !version.isString() || id.toString().isEmpty())
        return std::nullopt;
    return Info{id.toString(), name.toString(), version.toString()};
}

QByteArray AppInstall::infoJson(const Info& info)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), info.id},
                                     {QStringLiteral("name"), info.name},
                                     {QStringLiteral("version"), info.version}})
        .toJson(QJsonDocument::Indented);
}

bool AppInstall::isManagedPlace(const QString& path)
{
    // The added slash lets a listed folder match itself: "/usr" becomes "/usr/", while "/usrdata"
    // still does not match.
    const QString p = path + QLatin1Char('/');
    for (const char* start : {"/usr/", "/snap/", "/app/", "/tmp/.mount_", "/media/", "/run/media/", "/mnt/"}) {
        if (p.startsWith(QLatin1String(start)))
            return true;
    }
    return p.contains(QLatin1String("/Dropbox/"));
}

bool AppInstall::canReplace(const QString& prefix, const QString& appId)
{
    if (prefix.isEmpty())
        return false;
    const std::optional<Info> info = read(prefix);
    if (!info || info->id != appId)
        return false;
    if (!UpdatePrompt::envIsOne("UPDATE_PROMPT_TEST_ALLOW_ANYWHERE") && isManagedPlace(prefix))
        return false;
    const QFileInfo self(prefix);
    // Exchanging a folder for another changes entries in its parent, so write access to the prefix
    // alone is not enough.
    const QFileInfo parent(self.absolutePath());
    return self.isDir() && self.isWritable() && parent.isWritable();
}
