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

    /// Nothing that needs the hosted path: default visibility, no attendees, no meeting, no files. The meeting
    /// link and a half-typed attendee do not count.
    bool isEmpty() const;
    /// Contains "@" and "." and no space; nothing more is asked of an address.
    static bool looksLikeEmail(const QString& text);
    /// Folds the typed attendee into the list: blank text is left as it is; text that is not an address is kept and
    /// its message returned; an address already listed (in any letter case) is dropped; the field is then cleared.
    std::optional<QString> commitTyping();

    static QList<Visibility> visibilities();
    /// "default", "public", "private".
    static QString rawValue(Visibility v);
    /// Exactly one of the raw values, letter case included.
    static std::optional<Visibility> visibilityFromRaw(const QString& raw);
    /// "デフォルト", "公開", "非公開".
    static QString label(Visibility v);
    /// "参加", "不参加", "未定", "未回答" for the service's four answers; none for anything else.
    static std::optional<QString> responseLabel(const std::optional<QString>& response);
};
