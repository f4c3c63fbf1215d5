#pragma once

#include "events/CalInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

/// The importer of calendar sets from the other calendar application: where its preferences are, how they are
/// read into source sets and how each source calendar is matched to a calendar of this computer. Writes nothing.
class FantasticalImport {
public:
    static constexpr const char* kGroupID = "85C27NK92C.com.flexibits.fantastical2.mac";
    static constexpr const char* kBundleID = "com.flexibits.fantastical2.mac";
    /// A preferences file above this size is refused as broken before it is read.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    struct SourceCalendar {
        QString name;
        std::optional<QString> colorHex;
        std::optional<QString> eventKitID;
        bool operator==(const SourceCalendar&) const = default;
    };

    struct SourceSet {
        QString id;
        QString name;
        QList<SourceCalendar> calendars;
        bool operator==(const SourceSet&) const = default;
    };

    struct Match {
        QList<CalendarRef> refs;
        QStringList missing;
        bool operator==(const Match&) const = default;
    };

    class ReadError {
    public:
        enum class Kind { Broken, NotInstalled, Denied, NoSets };

        static ReadError broken(const QString& text) { return ReadError(Kind::Broken, text); }
        static ReadError of(Kind kind) { return ReadError(kind, {}); }

        Kind kind() const { return m_kind; }
        /// The text shown to the user.
        QString description() const;
        bool operator==(const ReadError&) const = default;

    private:
        ReadError(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}
        Kind m_kind;
        QString m_text;
    };

    /// The sets read, or the error that stopped the reading.
    struct ReadResult {
        QList<SourceSet> sets;
        std::optional<ReadError> error;
    };

    /// PLENNA_FANTASTICAL_PLIST when given (even empty), else the other application's own place under the home
    /// folder.
    static QString plistPath();
    /// Whether the importer can be offered: there is no registry of installed applications to ask on Linux, so
    /// only PLENNA_FANTASTICAL_PLIST naming an existing file counts.
    static bool isInstalled();
    static ReadResult readSets(const QString& path = plistPath());
    /// A failed read by its errno: not there means no sets, a refusal means denied, anything else is broken.
    static ReadError readError(int error, const QString& description);
    static ReadResult parse(const QByteArray& bytes);
    static Match match(const SourceSet& set, const QList<CalInfo>& calendars);
    /// The one candidate whose colour lies near the text's (distance under 0.12); none when none or several do.
    static std::optional<CalInfo> closestByColor(const QList<CalInfo>& candidates, const std::optional<QString>& hex);
    /// Red, green and blue from 0 to 1 of a "#RRGGBB" text (more digits are ignored).
    static std::optional<std::array<double, 3>> rgb(const QString& text);
};
