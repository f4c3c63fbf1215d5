/*
 * Supplies the zones offered in a menu and the texts shown for them. The table behind cities feeds
 * both all and cityName, while offsets are asked of ICU for a given moment, so they are not stored
 * with a zone. Each text has a fallback: shortName goes on to cityName, and cityName to the
 * identifier. The names and codes pass through L once, on first use, and keep that wording for the
 * rest of the run.
 */
#include "settings/ZoneChoice.h"

#include "core/L.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

// What ICU hands back for an identifier it does not know.
const QString kUnknownZone = QStringLiteral("Etc/Unknown");

} // namespace

// A zone that ICU does not know still gets a label, with a question mark between the full-width
// brackets.
QString ZoneChoice::label(Instant moment) const
{
    return name + QChar(0xFF08) + offsetLabel(id, moment) + QChar(0xFF09);
}

const QList<ZoneChoice>& ZoneChoice::cities()
{
    static const QList<ZoneChoice> table = [] {
        // The rows run from west to east, and their order is the order of the menu. A null name
        // makes the identifier serve as the name, untranslated.
        const char* const rows[][2] = {
            {"Pacific/Honolulu", "ホノルル"},
            {"America/Los_Angeles", "ロサンゼルス"},
            {"America/Denver", "デンバー"},
            {"America/Chicago", "シカゴ"},
            {"America/New_York", "ニューヨーク"},
            {"America/Sao_Paulo", "サンパウロ"},
            {"UTC", nullptr},
            {"Europe/London", "ロンドン"},
            {"Europe/Paris", "パリ"},
            {"Europe/Berlin", "ベルリン"},
            {"Asia/Dubai", "ドバイ"},
            {"Asia/Kolkata", "インド"},
            {"Asia/Bangkok", "バンコク"},
            {"Asia/Singapore", "シンガポール"},
            {"Asia/Shanghai", "北京・上海"},
            {"Asia/Hong_Kong", "香港"},
            {"Asia/Taipei", "台北"},
            {"Asia/Seoul", "ソウル"},
            {"Asia/Tokyo", "東京"},
            {"Australia/Sydney", "シドニー"},
            {"Pacific/Auckland", "オークランド"},
        };
        QList<ZoneChoice> out;
        for (const auto& row : rows) {
            const QString id = QString::fromUtf8(row[0]);
            // "UTC" is the same in every language.
            out.append({id, row[1] ? L(QString::fromUtf8(row[1])) : id});
        }
        return out;
    }();
    return table;
}

QList<ZoneChoice> ZoneChoice::all(const std::optional<QString>& current)
{
    // This is a copy, so the append below leaves the shared table as it was.
    QList<ZoneChoice> out = cities();
    if (current && std::none_of(out.cbegin(), out.cend(), [&](const ZoneChoice& z) { return z.id == *current; }))
        out.append({*current, *current});
    return out;
}

QString ZoneChoice::offsetLabel(const QString& id, Instant moment)
{
    // createTimeZone gives the caller a new object to delete, hence the unique_ptr.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar*>(id.utf16()), static_cast<int32_t>(id.size()))));
    if (!zone)
        return QStringLiteral("?");
    // For an unknown identifier ICU returns a zone without offset instead of failing. Without this
    // test such an identifier would read as UTC+0.
    icu::UnicodeString resolved;
    zone->getID(resolved);
    if (QString::fromUtf16(reinterpret_cast<const char16_t*>(resolved.getBuffer()), resolved.length()) == kUnknownZone)
        return QStringLiteral("?");
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the moment is in UTC, not local wall time. The standard offset and the
    // daylight saving part come back separately, in milliseconds.
    zone->getOffset(static_cast<UDate>(moment.ms()), false, raw, dst, status);
    if (U_FAILURE(status))
        return QStringLiteral("?");
    // New York in summer has raw -18000000 and dst 3600000, which makes -14400 seconds and the
    // text UTC−4.
    const long long seconds = (static_cast<long long>(raw) + dst) / 1000;
    const long long magnitude = std::llabs(seconds);
    // The sign is taken from the whole offset before dividing: at -1800 seconds the hour part is 0
    // and could not carry a minus.
    QString text = QStringLiteral("UTC") + (seconds >= 0 ? QStringLiteral("+") : QString(QChar(0x2212))) +
                   QString::number(magnitude / 3600);
    // For 19800 seconds the hours are 5 and the rest is 1800, giving :30. Whole hours get no
    // minutes, and seconds below a minute are dropped.
    const long long minutes = (magnitude % 3600) / 60;
    if (minutes != 0)
        text += QStringLiteral(":%1").arg(minutes, 2, 10, QLatin1Char('0'));
    return text;
}

QString ZoneChoice::cityName(const QString& id)
{
    for (const ZoneChoice& z : cities()) {
        if (z.id == id)
            return z.name;
    }
    // America/Argentina/Ushuaia gives Ushuaia. An empty text or a lone slash has no parts and
    // comes back unchanged.
    const QStringList parts = id.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? id : parts.last();
}

QString ZoneChoice::shortName(const QString& id)
{
    // Zones absent from these codes, such as Asia/Tokyo, show their city name.
    static const QHash<QString, QString> codes = [] {
        const char* const rows[][2] = {
            {"Pacific/Honolulu", "HNL"},
            {"America/Los_Angeles", "LA"},
            {"America/Denver", "DEN"},
            {"America/Chicago", "CHI"},
            {"America/New_York", "NY"},
            {"America/Sao_Paulo", "SP"},
            {"Europe/London", "LON"},
            {"Europe/Berlin", "BER"},
            {"Asia/Dubai", "DXB"},
            {"Asia/Bangkok", "BKK"},
            {"Asia/Singapore", "SIN"},
            {"Australia/Sydney", "SYD"},
            {"Pacific/Auckland", "AKL"},
        };
        QHash<QString, QString> out;
        for (const auto& row : rows)
            out.insert(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
        // The Japanese codes are translated; the Latin ones are not.
        out.insert(QStringLiteral("Europe/Paris"), L(QStringLiteral("パリ")));
        out.insert(QStringLiteral("Asia/Kolkata"), L(QStringLiteral("インド")));
        out.insert(QStringLiteral("Asia/Shanghai"), L(QStringLiteral("北京")));
        return out;
    }();
    const auto it = codes.constFind(id);
    return it != codes.constEnd() ? *it : cityName(id);
}
