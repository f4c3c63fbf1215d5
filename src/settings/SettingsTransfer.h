#pragma once

#include "core/Instant.h"
#include "settings/AppSettings.h"
#include "settings/LocalPrefs.h"

#include <QByteArray>
#include <QString>
#include <variant>

/// The settings export file: the shared settings exactly as the settings file writes them, this computer's
/// preferences, and where and when they were exported. It moves the settings to another computer or keeps a copy;
/// an import replaces the current settings as a whole.
class SettingsTransfer {
public:
    /// The "kind" member of every export.
    static const QString kKindName;

    /// A file read successfully.
    struct Imported {
        AppSettings settings;
        LocalPrefs local;
        Instant exportedAt;
        QString machine;
        bool operator==(const Imported&) const = default;
    };

    /// Why a file cannot be imported.
    class Problem {
    public:
        enum class Kind { Broken, Newer, NotSettings };

        static Problem broken(const QString& reason) { return Problem(Kind::Broken, reason, 0); }
        static Problem newer(int version) { return Problem(Kind::Newer, {}, version); }
        static Problem notSettings() { return Problem(Kind::NotSettings, {}, 0); }

        Kind kind() const { return m_kind; }
        const QString& reason() const { return m_reason; }
        int version() const { return m_version; }
        QString description() const;

        bool operator==(const Problem&) const = default;

    private:
        Problem(Kind kind, QString reason, int version) : m_kind(kind), m_reason(std::move(reason)), m_version(version)
        {
        }
        Kind m_kind;
        QString m_reason;
        int m_version;
    };

    /// The file's bytes: pretty-printed JSON with sorted members, "/" unescaped, dates in UTC with a Z.
    static QByteArray encode(const AppSettings& shared, const LocalPrefs& local, Instant now, const QString& machine);
    /// Never throws: anything that is not an export of this app, or not a whole one, is a Problem.
    static std::variant<Imported, Problem> decode(const QByteArray& bytes);
    /// One line of counts: sets, templates and, when there are any, calendars with a colour of their own.
    static QString summary(const AppSettings& settings);
    /// "Plenna 設定 yyyyMMdd.json" with the day of `now` in the current time zone.
    static QString fileName(Instant now);
    /// The computer's name as its owner set it (the "pretty" host name), else its host name, else a
    /// description of this computer.
    static QString machineName();
};
