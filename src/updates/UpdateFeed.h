#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

/// Where a version feed comes from. The app uses only `remote`; the release-folder channels read a folder on
/// disk that a shared cloud folder keeps in step.
struct FeedSource {
    enum class Kind { Remote, StaffFolder, Portal, DropboxFolder };
    Kind kind = Kind::Remote;
    /// The feed file itself (`remote`).
    QUrl url;
    /// The folder name (`staffFolder`, `dropboxFolder`) or the portal's name.
    QString name;

    static FeedSource remote(const QUrl& url) { return {Kind::Remote, url, {}}; }
    static FeedSource staffFolder(const QString& name) { return {Kind::StaffFolder, {}, name}; }
    static FeedSource portal(const QString& name) { return {Kind::Portal, {}, name}; }
    static FeedSource dropboxFolder(const QString& name) { return {Kind::DropboxFolder, {}, name}; }
    bool operator==(const FeedSource&) const = default;
};

/// A published version: the "version.json" feed, read.
struct UpdateFeed {
    QString version;
    /// The download page.
    std::optional<QUrl> page;
    /// The update archive.
    std::optional<QUrl> zip;
    /// The release notes (Markdown).
    std::optional<QUrl> notes;

    bool operator==(const UpdateFeed&) const = default;

    /// Reads a feed strictly: one JSON object with a string "version"; "url", "zip" and "notes" absent, null or
    /// strings, resolved against `base`. Anything else gives no feed. An address that is not a valid URL is
    /// left out; so is, for a feed read from the network, an address that is neither https nor on the feed's own
    /// origin (a feed on the web must not point the app at local files or other schemes).
    static std::optional<UpdateFeed> decode(const QByteArray& json, const QUrl& base);
};
