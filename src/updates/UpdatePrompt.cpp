/*
 * Supplies the update module with its texts, version comparison, switches and log prefix. A text
 * is looked up in the module's table and then through the host's hook, and format() fills the
 * placeholders after that, so translations are keyed by the unfilled wording. The hook and the
 * test override are function-local statics handed out by reference: assigning to the returned
 * value changes them for the whole process.
 */
#include "updates/UpdatePrompt.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "updates/AppInstall.h"
#include "updates/ModuleTable.h"
#include "updates/UpdateStatement.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace {

// One part of a version: an optional sign and ASCII digits; anything else, or a value past 64 bits, is 0.
qint64 versionPart(QStringView part)
{
    qsizetype i = 0;
    bool negative = false;
    if (!part.isEmpty() && (part.front() == QLatin1Char('+') || part.front() == QLatin1Char('-'))) {
        negative = part.front() == QLatin1Char('-');
        i = 1;
    }
    if (i >= part.size())
        return 0;
    // The negative range reaches one further than the positive one, so its largest magnitude is
    // one higher.
    const quint64 limit =
        negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (; i < part.size(); ++i) {
        const char16_t c = part.at(i).unicode();
        if (c < u'0' || c > u'9')
            return 0;
        const quint64 digit = c - u'0';
        // Tested before multiplying, so `value` cannot overflow. For a positive part at
        // 922337203685477580, a 7 still fits, but for an 8 the right side is 922337203685477579
        // and the part becomes 0.
        if (value > (limit - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose magnitude does
    // not fit a qint64.
    return negative ? qint64(0 - value) : qint64(value);
}

QList<qint64> versionParts(const QString& v)
{
    QList<qint64> out;
    // Empty parts vanish instead of counting as 0, so "1..2" reads as 1 and 2.
    for (const QStringView part : QStringView(v).split(QLatin1Char('.'), Qt::SkipEmptyParts))
        out << versionPart(part);
    return out;
}

} // namespace

QString UpdatePrompt::L(const QString& key)
{
    if (const std::optional<QString> translated = ModuleTable::lookup("UpdatePrompt", key))
        return *translated;
    // An empty hook is tolerated and leaves the key itself as the text.
    return localize() ? localize()(key) : key;
}

QString UpdatePrompt::format(const QString& key, const QStringList& args)
{
    return fillPlaceholders(L(key), args);
}

QString UpdatePrompt::join(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    static const QString closers = QStringLiteral("。．！？");
    if (closers.contains(a.back()))
        return a + b;
    return a + QLatin1Char(' ') + b;
}

bool UpdatePrompt::isNewer(const QString& a, const QString& b)
{
    const QList<qint64> x = versionParts(a);
    const QList<qint64> y = versionParts(b);
    const qsizetype n = std::max(x.size(), y.size());
    // The first differing part decides: "1.10" is newer than "1.9" because 10 > 9. "1.2" and
    // "1.2.0" tie, and a tie is not newer.
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 p = i < x.size() ? x.at(i) : 0;
        const qint64 q = i < y.size() ? y.at(i) : 0;
        if (p != q)
            return p > q;
    }
    return false;
}

std::function<QString(const QString&)>& UpdatePrompt::localize()
{
    static std::function<QString(const QString&)> hook = [](const QString& key) { return key; };
    return hook;
}

bool UpdatePrompt::isSnapshotting()
{
    return !qEnvironmentVariableIsEmpty("UPDATE_PROMPT_SNAPSHOT");
}

bool UpdatePrompt::envIsOne(const char* name)
{
    return qEnvironmentVariable(name) == QLatin1String("1");
}

void UpdatePrompt::log(const QString& line)
{
    qWarning().noquote() << QStringLiteral("UpdatePrompt: ") + line;
}

std::optional<bool>& UpdatePrompt::canReplaceOverride()
{
    static std::optional<bool> value;
    return value;
}

bool UpdatePrompt::canReplaceRunningApp()
{
    if (canReplaceOverride())
        return *canReplaceOverride();
    // A build without the update key cannot check an update, so it never replaces itself.
    return !UpdateStatement::buildPublicKey().isEmpty() &&
           AppInstall::canReplace(AppInstall::runningPrefix(), AppInfo::appId());
}
