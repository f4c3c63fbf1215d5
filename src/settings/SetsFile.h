#pragma once

#include "core/RunOptions.h"
#include "core/UserError.h"
#include "settings/AppSettings.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <variant>

/// The settings file "calendar-sets.json": where it is, how it reads into AppSettings and how it is written.
///
/// Reading tells a missing file (a first start) apart from one that is empty, unreadable, damaged or written by a
/// newer version. Such a file is reported and never written over: save() refuses it too, so no caller can lose
/// what the user or a newer copy of the app left there.
class SetsFile {
public:
    static constexpr int currentVersion = 6;

    /// The file's record. Its members are those of AppSettings plus "version"; absent optional members stay
    /// absent here so an export can carry exactly what the file would.
    struct Payload {
        int version = currentVersion;
        QList<CalendarSet> sets;
        std::optional<CalendarRef> defaultCalendar;
        std::optional<QString> defaultTaskList;
        std::optional<bool> seeded;
        std::optional<QMap<QString, QString>> calendarColors;
        std::optional<QString> colorPreset;
        std::optional<Prefs> prefs;
        std::optional<QList<EventTemplate>> templates;

        bool operator==(const Payload&) const = default;

        /// Members sorted by name when encoded; unknown members are never written.
        QJsonObject toJson() const;
        /// Strict: "version" and "sets" required, a wrong kind of value anywhere throws JsonReadError.
        static Payload fromJson(const QJsonValue& value);
    };

    /// Why a file that exists cannot be used.
    class LoadError {
    public:
        enum class Kind { Stub, Broken, Newer };

        static LoadError stub(const QString& path) { return LoadError(Kind::Stub, path, 0); }
        static LoadError broken(const QString& message) { return LoadError(Kind::Broken, message, 0); }
        static LoadError newer(int version) { return LoadError(Kind::Newer, {}, version); }

        Kind kind() const { return m_kind; }
        /// The path (stub) or the reader's message (broken).
        const QString& detail() const { return m_detail; }
        int version() const { return m_version; }
        /// The text shown to the user. For an empty file it also logs the path, every time.
        QString description() const;

        bool operator==(const LoadError&) const = default;

    private:
        LoadError(Kind kind, const QString& detail, int version) : m_kind(kind), m_detail(detail), m_version(version) {}
        Kind m_kind;
        QString m_detail;
        int m_version;
    };

    /// A failed save, with the system's description of the step that failed.
    class SaveError : public UserError {
    public:
        using UserError::UserError;
    };

    using LoadResult = std::variant<AppSettings, LoadError>;

    /// PLENNA_SETS_PATH when present (any value, also empty, taken as it is); otherwise "calendar-sets.json" in the
    /// app's folder of the XDG config location. In automation mode (PLENNA_SNAPSHOT present) without the
    /// override, the file lives in a private temporary folder made once per process, so a scripted run never reads
    /// or writes the user's own settings; when no such folder can be made the path is empty (nothing to read, and
    /// saving fails).
    static QString defaultPath(const RunOptions& options);

    /// Never writes. A path that names nothing gives empty settings (a first start); anything there that is not a
    /// readable regular file is refused as broken, with the reason.
    static LoadResult load(const QString& path);
    /// The settings in a file's bytes (a non-empty file's; load() tells an empty one apart).
    static LoadResult read(const QByteArray& bytes);
    /// Writes atomically (indented, sorted members, raw UTF-8, "/" unescaped) after creating the folder. Throws
    /// SaveError when that fails, and also when the file now at the path is one load() refuses; then nothing is
    /// written.
    static void save(const AppSettings& settings, const QString& path);

    /// The record's settings, or `newer` when its version is above currentVersion.
    static std::variant<AppSettings, LoadError> settings(const Payload& payload);
    static Payload payload(const AppSettings& settings);
    /// The bytes save() writes.
    static QByteArray encode(const AppSettings& settings);
};
