#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One version's section of the release notes that the update window shows.
struct UpdateReleaseNote {
    QString version;
    /// The text in brackets after the version; empty when the heading has none.
    QString date;
    QStringList items;

    bool operator==(const UpdateReleaseNote&) const = default;
};

/// Reads the feed's release notes (Markdown): "## <version> (<date>)" headings and "- " or "* " items; every
/// other line is skipped.
class UpdateReleaseNotes {
public:
    /// The sections of versions newer than `after` and not newer than `upTo`, newest first (equal versions keep
    /// their order in the document).
    static QList<UpdateReleaseNote> parse(const QString& text, const QString& after, const QString& upTo);
};
