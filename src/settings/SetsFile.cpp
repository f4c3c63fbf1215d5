/*
 * Loads and saves the settings file and refuses to write over one it cannot read. load() checks
 * what is at the path, read() parses the bytes and checks the version, Payload::fromJson() checks
 * the shape, and settings() fills in defaults; trouble with the file comes back as a LoadError.
 * Saving goes the other way, through payload(), Payload::toJson() and encode(), but save() first
 * calls load() on the target and throws SaveError if that fails.
 */
#include "settings/SetsFile.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "settings/AutomationFolder.h"
#include "settings/CalendarRefJson.h"
#include "settings/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString kFileName = QStringLiteral("calendar-sets.json");

// A version the reader can see before the rest of the record is checked: a newer copy of the app may have
// changed the record's shape, and that file is newer, not broken.
std::optional<int> leadingVersion(const QJsonDocument& doc)
{
    // A missing, fractional or non-numeric version also gives none; Payload::fromJson() then
    // reports it.
    if (!doc.isObject())
        return std::nullopt;
    return JsonReader::toInt(doc.object().value(QStringLiteral("version")));
}

} // namespace

QString SetsFile::LoadError::description() const
{
    switch (m_kind) {
    case Kind::Stub:
        // The text for the user does not say which file it is, so the detail, the path when load()
        // made the error, goes to the log.
        qWarning().noquote() << QStringLiteral("0 バイトのセットのファイル: ") + m_detail;
        return L(QStringLiteral(
            "セットのファイルが0バイトです。壊れている可能性があるので、上書きしないように保存しません"));
    case Kind::Broken:
        return L(QStringLiteral("セットのファイルを読み込めませんでした: %@"), m_detail);
    case Kind::Newer:
        return L(QStringLiteral("セットのファイルが新しいバージョン（%@"
                                "）で書かれています。このアプリをアップデートするまで保存しません"),
                 QString::number(m_version));
    }
    return {};
}

QJsonObject SetsFile::Payload::toJson() const
{
    QJsonArray setArray;
    for (const CalendarSet& s : sets)
        setArray.append(s.toJson());
    QJsonObject o{{QStringLiteral("version"), version}, {QStringLiteral("sets"), setArray}};
    // Members without a value are left out rather than written as null, so fromJson() finds them
    // absent.
    if (defaultCalendar)
        o.insert(QStringLiteral("defaultCalendar"), CalendarRefJson::write(*defaultCalendar));
    if (defaultTaskList)
        o.insert(QStringLiteral("defaultTaskList"), *defaultTaskList);
    if (seeded)
        o.insert(QStringLiteral("seeded"), *seeded);
    if (calendarColors) {
        QJsonObject colors;
        for (auto it = calendarColors->cbegin(); it != calendarColors->cend(); ++it)
            colors.insert(it.key(), it.value());
        o.insert(QStringLiteral("calendarColors"), colors);
    }
    if (colorPreset)
        o.insert(QStringLiteral("colorPreset"), *colorPreset);
    if (prefs)
        o.insert(QStringLiteral("prefs"), prefs->toJson());
    if (templates) {
        QJsonArray list;
        for (const EventTemplate& t : *templates)
            list.append(t.toJson());
        o.insert(QStringLiteral("templates"), list);
    }
    return o;
}

SetsFile::Payload SetsFile::Payload::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QString());
    Payload p;
    // Unlike the optional members, version and sets must be there: a file without them is refused
    // instead of being read as empty settings.
    const std::optional<int> version = JsonReader::toInt(r.required(QStringLiteral("version")));
    if (!version)
        JsonReader::fail(QStringLiteral("version"), QStringLiteral("an integer"));
    p.version = *version;

    const QJsonArray setArray = r.requiredArray(QStringLiteral("sets"));
    for (qsizetype i = 0; i < setArray.size(); ++i)
        p.sets.append(CalendarSet::fromJson(setArray.at(i), QStringLiteral("sets[%1]").arg(i)));

    if (const auto cal = r.optionalObject(QStringLiteral("defaultCalendar")))
        p.defaultCalendar = CalendarRefJson::read(*cal, QStringLiteral("defaultCalendar"));
    p.defaultTaskList = r.optionalString(QStringLiteral("defaultTaskList"));
    p.seeded = r.optionalBool(QStringLiteral("seeded"));
    // One colour that is not a string rejects the whole payload, with its key in the message.
    if (const auto colors = r.optionalObject(QStringLiteral("calendarColors"))) {
        QMap<QString, QString> map;
        for (auto it = colors->constBegin(); it != colors->constEnd(); ++it)
            map.insert(it.key(), JsonReader::text(it.value(), QStringLiteral("calendarColors.") + it.key()));
        p.calendarColors = map;
    }
    p.colorPreset = r.optionalString(QStringLiteral("colorPreset"));
    // has() is enough here: a value that is not an object is refused by the JsonReader that
    // Prefs::fromJson() makes, as "prefs: expected an object".
    if (r.has(QStringLiteral("prefs")))
        p.prefs = Prefs::fromJson(r.object().value(QStringLiteral("prefs")), QStringLiteral("prefs"));
    if (const auto list = r.optionalArray(QStringLiteral("templates"))) {
        QList<EventTemplate> templates;
        for (qsizetype i = 0; i < list->size(); ++i)
            templates.append(
                EventTemplate::fromJson(list->at(i), static_cast<int>(i), QStringLiteral("templates[%1]").arg(i)));
        p.templates = templates;
    }
    return p;
}

QString SetsFile::defaultPath(const RunOptions& options)
{
    // An explicit path wins, also in an automation run.
    if (options.setsPath)
        return *options.setsPath;
    if (options.automation()) {
        const QString folder = AutomationFolder::path();
        // Without a folder the path is empty; joining anyway would give /calendar-sets.json, in
        // the root folder.
        return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kFileName;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           AppInfo::appId() + QLatin1Char('/') + kFileName;
}

SetsFile::LoadResult SetsFile::load(const QString& path)
{
    // Only a path where no file can be (nothing there, or a file where a folder of the path should be) is a first
    // start. Anything else that cannot be read (a loop of links, a folder, a device or pipe, a file or folder
    // without permission) is refused like a damaged file, so nothing that is there is ever written over; reading a
    // pipe or a device could also block or never end.
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return AppSettings();
        return LoadError::broken(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (S_ISDIR(st.st_mode))
        return LoadError::broken(QStringLiteral("%1 is a folder").arg(path));
    if (!S_ISREG(st.st_mode))
        return LoadError::broken(QStringLiteral("%1 is not a regular file").arg(path));
    // Not taken for a first start: as save() loads before it writes, it refuses to replace a
    // zero-byte file too.
    if (st.st_size <= 0)
        return LoadError::stub(path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadError::broken(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error, so the error is asked for separately;
    // otherwise a cut-off text would be judged as the file's content.
    if (file.error() != QFileDevice::NoError)
        return LoadError::broken(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return read(bytes);
}

SetsFile::LoadResult SetsFile::read(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return LoadError::broken(QStringLiteral("%1 (offset %2)").arg(parseError.errorString()).arg(parseError.offset));
    // Must come before Payload::fromJson(): a newer file with a changed shape would throw there
    // and be reported as broken.
    if (const std::optional<int> version = leadingVersion(doc); version && *version > currentVersion)
        return LoadError::newer(*version);
    try {
        // A top-level list is passed on as a list, so JsonReader refuses it with "document:
        // expected an object".
        return settings(Payload::fromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array())));
    } catch (const JsonReadError& e) {
        return LoadError::broken(e.message());
    }
}

std::variant<AppSettings, SetsFile::LoadError> SetsFile::settings(const Payload& payload)
{
    // read() has already turned newer versions away; this keeps the rule for a payload that did
    // not come through it.
    if (payload.version > currentVersion)
        return LoadError::newer(payload.version);
    AppSettings s;
    s.sets = payload.sets;
    s.defaultCalendar = payload.defaultCalendar;
    s.defaultTaskList = payload.defaultTaskList;
    // From here on absence and the default are the same: no seeded member reads as false, no prefs
    // member as Prefs().
    s.seeded = payload.seeded.value_or(false);
    s.calendarColors = payload.calendarColors.value_or(QMap<QString, QString>());
    s.colorPreset = payload.colorPreset;
    s.prefs = payload.prefs.value_or(Prefs());
    s.templates = payload.templates.value_or(QList<EventTemplate>());
    return s;
}

SetsFile::Payload SetsFile::payload(const AppSettings& settings)
{
    Payload p;
    // Settings read from an older version are written back under the current one.
    p.version = currentVersion;
    p.sets = settings.sets;
    p.defaultCalendar = settings.defaultCalendar;
    p.defaultTaskList = settings.defaultTaskList;
    p.seeded = settings.seeded;
    // Empty colours, empty templates and default preferences are left out of the file; settings()
    // puts the same values back on loading.
    if (!settings.calendarColors.isEmpty())
        p.calendarColors = settings.calendarColors;
    p.colorPreset = settings.colorPreset;
    if (settings.prefs != Prefs())
        p.prefs = settings.prefs;
    if (!settings.templates.isEmpty())
        p.templates = settings.templates;
    return p;
}

QByteArray SetsFile::encode(const AppSettings& settings)
{
    // QJsonDocument sorts members by name, writes non-ASCII text as UTF-8 and leaves "/" alone.
    return QJsonDocument(payload(settings).toJson()).toJson(QJsonDocument::Indented);
}

void SetsFile::save(const AppSettings& settings, const QString& path)
{
    // A file that cannot be read as settings holds something the user or a newer copy of the app still needs.
    const LoadResult current = load(path);
    // A missing file loads as default settings, so a first save passes. Otherwise only the success
    // of the load counts; what it read is not merged into the new settings.
    if (const LoadError* error = std::get_if<LoadError>(&current))
        throw SaveError(error->description());

    const QString folder = QFileInfo(path).absolutePath();
    // QSaveFile writes its temporary file beside the target, so the folder must exist first.
    // mkpath() also succeeds when it already does.
    if (!QDir().mkpath(folder))
        throw SaveError(QStringLiteral("cannot create the folder %1").arg(folder));

    const QByteArray bytes = encode(settings);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SaveError(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting(), so that the message is that of the failed write.
        const QString message = file.errorString();
        file.cancelWriting();
        throw SaveError(message);
    }
    // Only commit() puts the new file in place of the old one; a failure before it leaves the old
    // file as it was.
    if (!file.commit())
        throw SaveError(file.errorString());
}
