/*
 * Writes settings to a JSON export and reads them back. encode() wraps the shared settings and
 * this computer's preferences in a record marked with a kind. decode() checks that mark, then the
 * outer members, then the version and content of the shared part, and returns a Problem at the
 * first check that fails. The shared part is read strictly and the local part leniently. The other
 * functions make the texts around an export: its summary, file name and machine name.
 */
#include "settings/SettingsTransfer.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "settings/JsonReader.h"
#include "settings/SetsFile.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

const QString SettingsTransfer::kKindName = QStringLiteral("plenna-settings");

namespace {

// Rounds down on both sides of 1970: 1500 ms gives 1, and -1500 ms gives -((1500 + 999) / 1000) =
// -2, where plain division would give -1.
QString isoText(Instant moment)
{
    // Whole seconds, so the same moment always reads back the same.
    const qint64 secs = moment.ms() >= 0 ? moment.ms() / 1000 : -((-moment.ms() + 999) / 1000);
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString(Qt::ISODate);
}

std::optional<Instant> fromIsoText(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return Instant::fromMs(time.toMSecsSinceEpoch());
}

QJsonObject localPayload(const LocalPrefs& local)
{
    QJsonObject o{
        {QStringLiteral("textSize"), LocalPrefs::rawValue(local.textSize)},
        {QStringLiteral("theme"), LocalPrefs::rawValue(local.theme)},
        {QStringLiteral("menuBarItem"), local.menuBarItem},
        {QStringLiteral("hotKey"), HotKeyChoices::rawValue(local.hotKey)},
    };
    // Left out when unset, so that reading the export back leaves it unset too.
    if (local.visibleHours)
        o.insert(QStringLiteral("visibleHours"), *local.visibleHours);
    return o;
}

// Lenient on purpose: every member that is missing or not understood takes the value of a new computer.
LocalPrefs localPrefs(const QJsonObject& o)
{
    LocalPrefs p;
    p.textSize = LocalPrefs::textSizeFromRaw(o.value(QStringLiteral("textSize")).toString()).value_or(p.textSize);
    p.theme = LocalPrefs::themeFromRaw(o.value(QStringLiteral("theme")).toString()).value_or(p.theme);
    const std::optional<int> hours = JsonReader::toInt(o.value(QStringLiteral("visibleHours")));
    // Zero and negative hours are ignored like a missing member.
    if (hours && *hours > 0)
        p.visibleHours = hours;
    const QJsonValue menuBar = o.value(QStringLiteral("menuBarItem"));
    // The kind is tested first because toBool() turns a missing or wrong value into false, while
    // the default here is true.
    p.menuBarItem = menuBar.isBool() ? menuBar.toBool() : true;
    p.hotKey = HotKeyChoices::fromRaw(o.value(QStringLiteral("hotKey")).toString()).value_or(HotKeyChoice::None);
    return p;
}

// The "pretty" host name the owner gave this computer, from the system's machine information.
QString prettyHostName()
{
    QFile file(QStringLiteral("/etc/machine-info"));
    // An empty result makes machineName() go on to the host name.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = "PRETTY_HOSTNAME=";
    // A small file; more than this is not machine information.
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith(key))
            continue;
        QString value = QString::fromUtf8(line.mid(key.size()));
        // Quotes are removed only as a matching pair. The length test keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""))
            .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // The first matching line decides, even when its value is empty.
        return value.trimmed();
    }
    return {};
}

} // namespace

QString SettingsTransfer::Problem::description() const
{
    switch (m_kind) {
    case Kind::Broken:
        return L(QStringLiteral("設定のファイルを読み込めませんでした: %@"), m_reason);
    case Kind::Newer:
        return L(
            QStringLiteral("新しいバージョン（%@"
                           "）のアプリで書き出したファイルです。このアプリをアップデートしてから読み込んでください"),
            QString::number(m_version));
    case Kind::NotSettings:
        return L(QStringLiteral(
            "Plennaの設定のファイルではありません（「設定を書き出す…」で作ったファイルを選択してください）"));
    }
    // Reached only if m_kind holds none of the enumerators.
    return {};
}

// The time and machine name are passed in rather than read here, so the caller decides what the
// record says about its origin.
QByteArray
SettingsTransfer::encode(const AppSettings& shared, const LocalPrefs& local, Instant now, const QString& machine)
{
    const QJsonObject record{
        {QStringLiteral("kind"), kKindName},
        {QStringLiteral("appVersion"), AppInfo::version()},
        {QStringLiteral("exportedAt"), isoText(now)},
        {QStringLiteral("machine"), machine},
        {QStringLiteral("shared"), SetsFile::payload(shared).toJson()},
        {QStringLiteral("local"), localPayload(local)},
    };
    // Members come out sorted by name, text as UTF-8, "/" as it is: the settings file's own form.
    return QJsonDocument(record).toJson(QJsonDocument::Indented);
}

std::variant<SettingsTransfer::Imported, SettingsTransfer::Problem> SettingsTransfer::decode(const QByteArray& bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // Bytes that do not parse give a null document, so empty input and damaged JSON end here as
    // NotSettings, not as Broken. A top-level array does too.
    if (!doc.isObject())
        return Problem::notSettings();
    const QJsonObject root = doc.object();
    const QJsonValue kind = root.value(QStringLiteral("kind"));
    // Tested before the strict reads, so some other JSON file is reported as not being an export
    // instead of as one with a missing member.
    if (!kind.isString() || kind.toString() != kKindName)
        return Problem::notSettings();

    try {
        const JsonReader r(root, QString());
        // The value is not used; the read only demands that the member is there as a string.
        r.requiredString(QStringLiteral("appVersion"));
        const QString exportedText = r.requiredString(QStringLiteral("exportedAt"));
        const std::optional<Instant> exportedAt = fromIsoText(exportedText);
        // The dereference of exportedAt at the end relies on fail() leaving this block by
        // throwing.
        if (!exportedAt)
            JsonReader::fail(QStringLiteral("exportedAt"), QStringLiteral("an ISO 8601 date"));
        const QString machine = r.requiredString(QStringLiteral("machine"));
        const QJsonValue shared = r.required(QStringLiteral("shared"));
        if (!shared.isObject())
            JsonReader::fail(QStringLiteral("shared"), QStringLiteral("an object"));
        const QJsonValue local = r.required(QStringLiteral("local"));
        if (!local.isObject())
            JsonReader::fail(QStringLiteral("local"), QStringLiteral("an object"));

        // A newer app may have changed the record's shape: that file is newer, not broken.
        if (const std::optional<int> version = JsonReader::toInt(shared.toObject().value(QStringLiteral("version")));
            version && *version > SetsFile::currentVersion)
            return Problem::newer(*version);
        // fromJson() throws on a wrong kind of value, which the catch below turns into Broken.
        // With currentVersion at 6, a record of version 7 has already returned as Newer and never
        // meets that strict read.
        const auto settings = SetsFile::settings(SetsFile::Payload::fromJson(shared));
        if (const auto* error = std::get_if<SetsFile::LoadError>(&settings)) {
            if (error->kind() == SetsFile::LoadError::Kind::Newer)
                return Problem::newer(error->version());
            return Problem::broken(error->detail());
        }
        // Built only after every check has passed, so a caller never gets half an import.
        return Imported{std::get<AppSettings>(settings), localPrefs(local.toObject()), *exportedAt, machine};
    } catch (const JsonReadError& e) {
        return Problem::broken(e.message());
    }
}

QString SettingsTransfer::summary(const AppSettings& settings)
{
    QStringList parts{L(QStringLiteral("セット %@件"), QString::number(settings.sets.size())),
                      L(QStringLiteral("テンプレート %@件"), QString::number(settings.templates.size()))};
    if (!settings.calendarColors.isEmpty())
        parts << L(QStringLiteral("色を変更したカレンダー %@件"), QString::number(settings.calendarColors.size()));
    return parts.join(QStringLiteral("・"));
}

// The day is local while the record's exportedAt is UTC, so the two can differ: an export at 23:30
// UTC made in Tokyo carries the next day in its name.
QString SettingsTransfer::fileName(Instant now)
{
    // Gregorian digits whatever the user's locale and calendar.
    const QString day = QDateTime::fromMSecsSinceEpoch(now.ms()).toString(QStringLiteral("yyyyMMdd"));
    return L(QStringLiteral("Plenna 設定 %@.json"), day);
}

QString SettingsTransfer::machineName()
{
    const QString pretty = prettyHostName();
    if (!pretty.isEmpty())
        return pretty;
    const QString host = QSysInfo::machineHostName();
    // "localhost" does not tell one computer from another, so the general description is used
    // instead.
    if (!host.isEmpty() && host != QLatin1String("localhost"))
        return host;
    return L(QStringLiteral("このコンピュータ"));
}
