/*
 * Formats instants with ICU formatters kept in a map by format text. string() and pattern() both
 * go through withFormatter(), which finds or makes the formatter and runs the caller's step under
 * one mutex. A formatter keeps the default time zone it was made with, so a zone change shows only
 * after reset().
 */
#include "core/DateText.h"

#include "core/AppLocale.h"

#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <mutex>

namespace {

icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}

QString fromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

struct Cache {
    std::mutex lock;
    QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Made under the cache's lock.
std::shared_ptr<icu::SimpleDateFormat> makeFormatter(const QString& format)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(AppLocale::localeId().toUtf8().constData());
    icu::UnicodeString pattern;
    if (AppLocale::isJapanese()) {
        pattern = toIcu(format);
    } else {
        // "yyyy/MM/dd（E）" becomes the skeleton "yyyyMMddE"; the locale decides separators and
        // field order.
        QString skeleton;
        for (const QChar c : format) {
            if (c.isLetter())
                skeleton += c;
        }
        std::unique_ptr<icu::DateTimePatternGenerator> gen(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_SUCCESS(status))
            pattern = gen->getBestPattern(toIcu(skeleton), status);
        if (U_FAILURE(status)) {
            // ICU calls do nothing when handed a failed status, so it is cleared before the
            // constructor below gets the format as it stands.
            status = U_ZERO_ERROR;
            pattern = toIcu(format);
        }
    }
    auto f = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    return f;
}

} // namespace

namespace {

// Runs `use` with the cached formatter of `format` (made on first use) while the cache's lock is held.
template <typename Use> QString withFormatter(const QString& format, Use use)
{
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    auto it = c.formatters.find(format);
    // A failed formatter is stored as null, so that format gives an empty text without another
    // attempt until reset().
    if (it == c.formatters.end())
        it = c.formatters.insert(format, makeFormatter(format));
    if (!it.value())
        return {};
    // The formatter is not safe to share between threads, hence the lock is still held here. `use`
    // must not call back into DateText, because the mutex is not recursive.
    return use(*it.value());
}

} // namespace

QString DateText::string(Instant date, const QString& format)
{
    return withFormatter(format, [date](icu::SimpleDateFormat& f) {
        icu::UnicodeString out;
        // UDate is also milliseconds since 1970 UTC, so no scaling is needed.
        f.format(static_cast<UDate>(date.ms()), out);
        return fromIcu(out);
    });
}

QString DateText::pattern(const QString& format)
{
    return withFormatter(format, [](icu::SimpleDateFormat& f) {
        icu::UnicodeString p;
        f.toPattern(p);
        return fromIcu(p);
    });
}

void DateText::reset()
{
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    c.formatters.clear();
}
