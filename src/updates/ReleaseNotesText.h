#pragma once

#include <QList>
#include <QString>

/// One line of the Help menu's release notes.
struct NoteLine {
    enum class Kind { Lead, Heading, Item };
    Kind kind = Kind::Lead;
    QString text;
    bool operator==(const NoteLine&) const = default;
};

/// The Help menu's release notes: the bundled "改定履歴.md", read as a small subset of Markdown.
class ReleaseNotesText {
public:
    /// "## " headings, "- " items and other lines as lead lines; the "# " title, "> " quotes, comments and
    /// blank lines are dropped. CR LF, CR and LF all end a line.
    static QList<NoteLine> parse(const QString& text);
    /// The notes in the file at `path`; one message line when it is missing, unreadable or not UTF-8.
    static QList<NoteLine> load(const QString& path);
    /// Where the app keeps its release notes among its resources.
    static QString bundledPath();
};
