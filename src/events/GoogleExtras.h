#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The hosted-calendar extras of a draft. This edition has no hosted calendar: drafts never carry them to a
/// source, but equality of drafts still counts them.
struct GoogleExtras {
    enum class Visibility { Default, Public, Private };
    struct Attendee {
        QString email;
        std::optional<QString> name;
        std::optional<QString> response;
        bool operator==(const Attendee&) const = default;
    };
    struct Attachment {
        std::optional<QString> fileID;
        QString title;
        QString url;
        std::optional<QString> mimeType;
        bool operator==(const Attachment&) const = default;
    };

    Visibility visibility = Visibility::Default;
    QList<Attendee> attendees;
    bool meet = false;
    std::optional<QString> meetLink;
    QList<Attachment> attachments;
    QList<QString> pendingFiles;
    QString typingAttendee;

    bool operator==(const GoogleExtras&) const = default;
};
