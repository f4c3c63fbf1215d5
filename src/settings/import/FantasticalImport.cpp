/*
 * Reads the calendar sets out of another application's property list and pairs their calendars
 * with the ones known here. readSets loads the file under a size limit and hands the bytes to
 * parse, which lets PlistShape check them before libplist builds a tree. The identifier pairs are
 * collected first, because each set looks up its calendars in them. match is a separate step on
 * the finished sets and reports calendars it could not place as texts for the user. Errors that
 * stop the reading are returned as values, while a set or calendar that lacks what is needed is
 * skipped.
 */
#include "settings/import/FantasticalImport.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "core/RunOptions.h"
#include "events/DuplicateMerge.h"
#include "settings/import/PlistShape.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Frees the whole tree from its root. Nodes obtained from a dictionary or array belong to that
// tree and must not be freed by themselves.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistOwner = std::unique_ptr<void, PlistFree>;

// Closes the file on every way out of readSets. A failed open leaves a negative number, for which
// there is nothing to close.
struct FdClose {
    int fd;
    ~FdClose()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A null node is of no kind, so the result of a lookup can be passed in without checking that the
// key was there.
bool isKind(plist_t node, plist_type type)
{
    return node && plist_get_node_type(node) == type;
}

std::optional<QString> text(plist_t node)
{
    if (!isKind(node, PLIST_STRING))
        return std::nullopt;
    // libplist hands out its own allocated copy of the string, which has to be freed once the
    // QString is made.
    char* raw = nullptr;
    plist_get_string_val(node, &raw);
    if (!raw)
        return std::nullopt;
    QString out = QString::fromUtf8(raw);
    std::free(raw);
    return out;
}

// The entries of a dictionary in key order: the file's order of a dictionary carries no meaning, and sorting
// makes every tie come out the same on every run.
QList<std::pair<QString, plist_t>> entries(plist_t dict)
{
    QList<std::pair<QString, plist_t>> out;
    if (!isKind(dict, PLIST_DICT))
        return out;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    if (!it)
        return out;
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        // A null value marks the end of the dictionary. The key is a copy to free on each round,
        // whereas the value stays owned by the tree.
        if (!value) {
            std::free(key);
            break;
        }
        out.append({key ? QString::fromUtf8(key) : QString(), value});
        std::free(key);
    }
    std::free(it);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Other application's calendar identifier → the calendar store's.
QMap<QString, QString> identifierMap(plist_t root)
{
    // All the arrays are flattened into one map, whatever key they stand under. If an identifier
    // occurs twice, the later pair in key order wins. Without this dictionary the map is empty,
    // and match goes by title alone.
    QMap<QString, QString> out;
    for (const auto& [key, pairs] : entries(plist_dict_get_item(root, "EventKitMatchedCalendars-V2"))) {
        Q_UNUSED(key);
        if (!isKind(pairs, PLIST_ARRAY))
            continue;
        for (uint32_t i = 0; i < plist_array_get_size(pairs); ++i) {
            const plist_t pair = plist_array_get_item(pairs, i);
            if (!isKind(pair, PLIST_DICT))
                continue;
            const std::optional<QString> theirs = text(plist_dict_get_item(pair, "Fantastical"));
            const std::optional<QString> store = text(plist_dict_get_item(pair, "EventKit"));
            if (theirs && store)
                out.insert(*theirs, *store);
        }
    }
    return out;
}

std::optional<FantasticalImport::SourceSet>
sourceSet(plist_t entry, int position, const QMap<QString, QString>& ids, const QCollator& collator)
{
    if (!isKind(entry, PLIST_DICT))
        return std::nullopt;
    const std::optional<QString> rawName = text(plist_dict_get_item(entry, "name"));
    // A set whose name is missing or has nothing left after trimming is left out.
    const QString name = rawName ? trimmedTitle(*rawName) : QString();
    if (name.isEmpty())
        return std::nullopt;
    QList<std::pair<QString, FantasticalImport::SourceCalendar>> found;
    for (const auto& [key, value] : entries(plist_dict_get_item(entry, "calendars"))) {
        // The key is the other application's identifier for the calendar, while the name and
        // colour are in this nested dictionary.
        const plist_t description =
            isKind(value, PLIST_DICT) ? plist_dict_get_item(value, "fallbackIdentifier") : nullptr;
        if (!isKind(description, PLIST_DICT))
            continue;
        const plist_t events = plist_dict_get_item(description, "supportsEvents");
        // Only an explicit false drops the calendar; a missing flag or one of another type keeps
        // it.
        if (isKind(events, PLIST_BOOLEAN)) {
            uint8_t on = 1;
            plist_get_bool_val(events, &on);
            if (!on)
                continue;
        }
        const std::optional<QString> title = text(plist_dict_get_item(description, "string"));
        if (!title || title->isEmpty())
            continue;
        FantasticalImport::SourceCalendar cal{*title, text(plist_dict_get_item(description, "color")), std::nullopt};
        if (ids.contains(key))
            cal.eventKitID = ids.value(key);
        found.append({key, cal});
    }
    // By name as a file manager orders names; equal names by their key, so the order never depends on the run.
    std::stable_sort(found.begin(), found.end(), [&collator](const auto& a, const auto& b) {
        // The key travels with each calendar just for this tie and is dropped when the set is
        // filled.
        const int c = collator.compare(a.second.name, b.second.name);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    FantasticalImport::SourceSet set;
    const std::optional<QString> identifier = text(plist_dict_get_item(entry, "identifier"));
    // Without an identifier the index in the file's array serves as id, so the third entry gets 2.
    // Skipped entries count too, which keeps the indexes distinct.
    set.id = identifier ? *identifier : QString::number(position);
    set.name = name;
    for (const auto& pair : std::as_const(found))
        set.calendars.append(pair.second);
    return set;
}

} // namespace

// Only Broken shows the text it was made with; the other kinds have fixed messages.
QString FantasticalImport::ReadError::description() const
{
    switch (m_kind) {
    case Kind::Broken:
        return L(QStringLiteral("Fantastical の設定を読み込めませんでした: %@"), m_text);
    case Kind::NotInstalled:
        return L(QStringLiteral("Fantastical が見つかりません"));
    case Kind::Denied:
        return L(QStringLiteral("Fantastical のデータへのアクセスが許可されていません"));
    case Kind::NoSets:
        return L(QStringLiteral("Fantastical にカレンダーセットがありません"));
    }
    return {};
}

QString FantasticalImport::plistPath()
{
    // An option that is given but empty is returned as it is, and the usual place is not tried.
    // isInstalled answers false for it.
    if (const std::optional<QString>& given = RunOptions::current().fantasticalPlist)
        return *given;
    const QString group = QString::fromLatin1(kGroupID);
    return QDir::homePath() + QStringLiteral("/Library/Group Containers/") + group +
           QStringLiteral("/Library/Preferences/") + group + QStringLiteral(".plist");
}

bool FantasticalImport::isInstalled()
{
    if (!RunOptions::current().fantasticalPlist)
        return false;
    const QString path = *RunOptions::current().fantasticalPlist;
    return !path.isEmpty() && QFileInfo(path).isFile();
}

FantasticalImport::ReadError FantasticalImport::readError(int error, const QString& description)
{
    if (error == ENOENT)
        return ReadError::of(ReadError::Kind::NoSets);
    if (error == EPERM || error == EACCES)
        return ReadError::of(ReadError::Kind::Denied);
    return ReadError::broken(description);
}

FantasticalImport::ReadResult FantasticalImport::readSets(const QString& path)
{
    // Not blocking: a named pipe in the file's place must not hang the window.
    const FdClose file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        // errno is saved first, since the calls that build the message may change it.
        const int error = errno;
        return {{}, readError(error, QString::fromLocal8Bit(std::strerror(error)))};
    }
    struct stat info {};
    // The check is made on the open file and not on the path, so it concerns the very file that is
    // read below. A directory can be opened for reading and is turned away here; it ends as
    // Broken.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {{}, readError(error, QString::fromLocal8Bit(std::strerror(error)))};
    }
    if (info.st_size > kMaxBytes)
        return {{},
                ReadError::broken(L(QStringLiteral("ファイルが大きすぎます（%@ MiB まで）"),
                                    QString::number(kMaxBytes / (1024 * 1024))))};
    QByteArray bytes;
    // Reading stops as soon as the limit is passed, so the bytes held exceed it by at most one
    // buffer.
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            return {{}, readError(error, QString::fromLocal8Bit(std::strerror(error)))};
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        // The file may grow while it is read.
        if (bytes.size() > kMaxBytes)
            return {{},
                    ReadError::broken(L(QStringLiteral("ファイルが大きすぎます（%@ MiB まで）"),
                                        QString::number(kMaxBytes / (1024 * 1024))))};
    }
    return parse(bytes);
}

FantasticalImport::ReadResult FantasticalImport::parse(const QByteArray& bytes)
{
    const ReadError broken = ReadError::broken(L(QStringLiteral("形式が正しくありません")));
    // The shape has to be checked before libplist sees the bytes, as the library builds the whole
    // tree at once. The size limit also makes the cast to 32 bits below lossless.
    if (bytes.isEmpty() || bytes.size() > kMaxBytes || !PlistShape::isTame(bytes))
        return {{}, broken};
    plist_t raw = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
    // The nodes used from here on live only as long as this owner. The results hold copies of the
    // texts, so they outlast the tree.
    const PlistOwner root(raw);
    if (!isKind(raw, PLIST_DICT))
        return {{}, broken};
    const QMap<QString, QString> ids = identifierMap(raw);
    const plist_t list = plist_dict_get_item(raw, "CalendarSets");
    // A missing key, a value of another type and an empty array all count as having no sets. If
    // there are entries but none is usable, the result is an empty list without an error.
    if (!isKind(list, PLIST_ARRAY) || plist_array_get_size(list) == 0)
        return {{}, ReadError::of(ReadError::Kind::NoSets)};
    // The interface's locale: the "C" locale of a bare environment would compare plain code points.
    QCollator collator{QLocale(AppLocale::localeId())};
    // Digits compare as numbers, so Team 2 comes before Team 10.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    ReadResult out;
    for (uint32_t i = 0; i < plist_array_get_size(list); ++i) {
        if (const auto set = sourceSet(plist_array_get_item(list, i), static_cast<int>(i), ids, collator))
            out.sets.append(*set);
    }
    return out;
}

FantasticalImport::Match FantasticalImport::match(const SourceSet& set, const QList<CalInfo>& calendars)
{
    Match out;
    for (const SourceCalendar& source : set.calendars) {
        // A stored identifier pair takes precedence over the title. If its calendar is not among
        // those given, the search goes on by title.
        if (source.eventKitID) {
            const auto paired = std::find_if(
                calendars.cbegin(), calendars.cend(), [&](const CalInfo& c) { return c.id == *source.eventKitID; });
            if (paired != calendars.cend()) {
                out.refs.append(paired->ref);
                continue;
            }
        }
        // Canonically equivalent titles are equal; case, spaces and width count.
        const QString wanted = source.name.normalized(QString::NormalizationForm_C);
        QList<CalInfo> candidates;
        for (const CalInfo& c : calendars) {
            if (c.ref.title.normalized(QString::NormalizationForm_C) == wanted)
                candidates.append(c);
        }
        // A single calendar of that title is taken whatever its colour; colour only decides
        // between several. With two of the same title and no clear colour, the text for the user
        // names the count, 2.
        if (candidates.size() == 1) {
            out.refs.append(candidates.first().ref);
        } else if (candidates.isEmpty()) {
            out.missing.append(L(QStringLiteral("%@（見つからない）"), source.name));
        } else if (const std::optional<CalInfo> near = closestByColor(candidates, source.colorHex)) {
            out.refs.append(near->ref);
        } else {
            out.missing.append(L(QStringLiteral("%@（%@つある）"), source.name, QString::number(candidates.size())));
        }
    }
    // Two source calendars may lead to the same calendar here. Only the first reference is kept,
    // and the order stays.
    QList<CalendarRef> unique;
    for (const CalendarRef& ref : std::as_const(out.refs)) {
        if (!unique.contains(ref))
            unique.append(ref);
    }
    out.refs = unique;
    return out;
}

std::optional<CalInfo> FantasticalImport::closestByColor(const QList<CalInfo>& candidates,
                                                         const std::optional<QString>& hex)
{
    if (!hex)
        return std::nullopt;
    const std::optional<std::array<double, 3>> wanted = rgb(*hex);
    if (!wanted)
        return std::nullopt;
    // kept holds the latest near candidate and counts only if it remained the sole one. A second
    // near candidate makes the choice ambiguous, even if one is closer.
    std::optional<CalInfo> kept;
    int near = 0;
    for (const CalInfo& c : candidates) {
        if (!c.color.convertible)
            continue;
        // The distance is the sum over the three channels. Against pure red, a colour of 0.95,
        // 0.02, 0.02 is 0.09 away and near; with 0.90 for red it is 0.14 and not.
        const double distance = std::abs(c.color.r - (*wanted)[0]) + std::abs(c.color.g - (*wanted)[1]) +
                                std::abs(c.color.b - (*wanted)[2]);
        if (distance < 0.12) {
            ++near;
            kept = c;
        }
    }
    return near == 1 ? kept : std::nullopt;
}

std::optional<std::array<double, 3>> FantasticalImport::rgb(const QString& text)
{
    QString digits = trimmedTitle(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // Short forms such as #FFF are not expanded but give none.
    if (digits.size() < 6)
        return std::nullopt;
    for (int i = 0; i < 6; ++i) {
        // A character outside ASCII is replaced by x, which is no hex digit and so is refused.
        // This also keeps the argument within the range isxdigit accepts.
        if (!isxdigit(digits.at(i).unicode() < 128 ? digits.at(i).toLatin1() : 'x'))
            return std::nullopt;
    }
    // Six checked digits always convert. For #FF8000 the channels are 255, 128 and 0, which gives
    // 1.0, about 0.502 and 0.0.
    const uint value = digits.left(6).toUInt(nullptr, 16);
    return std::array<double, 3>{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}
