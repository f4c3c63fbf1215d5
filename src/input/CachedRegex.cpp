#include "input/CachedRegex.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<size_t> g_nextSlot{0};

// One matcher per pattern and thread, indexed by the pattern's slot. ICU's matcher destructor does not touch its
// pattern, so the order in which patterns and threads end does not matter.
thread_local std::vector<std::unique_ptr<icu::RegexMatcher>> t_matchers;

// In units of ten thousand engine steps. A line of ordinary length needs a few hundred steps per pattern; the
// budget lets lines of tens of thousands of characters through and stops the quadratic cases (long runs of white
// space before a failing tail) long before they hurt.
constexpr int32_t kStepBudget = 300;

} // namespace

QStringView CachedRegex::Match::group(int i) const
{
    if (i < 1 || i > m_groupCount)
        return {};
    const int s = m_spans[2 * (i - 1)];
    const int e = m_spans[2 * (i - 1) + 1];
    if (s < 0 || e < s)
        return {};
    return m_text.mid(s, e - s);
}

CachedRegex::CachedRegex(std::u16string_view pattern, StartFilter filter)
    : m_source(QString::fromUtf16(pattern.data(), static_cast<qsizetype>(pattern.size()))), m_filter(filter),
      m_slot(g_nextSlot.fetch_add(1))
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const icu::UnicodeString source(pattern.data(), static_cast<int32_t>(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(source, 0, parseError, status));
    if (U_FAILURE(status) || !compiled)
        return;
    const std::unique_ptr<icu::RegexMatcher> probe(compiled->matcher(status));
    if (U_FAILURE(status) || !probe || probe->groupCount() > kMaxGroups)
        return;
    m_groupCount = probe->groupCount();
    m_pattern = std::move(compiled);
}

CachedRegex::~CachedRegex() = default;

icu::RegexMatcher* CachedRegex::matcher() const
{
    if (!m_pattern)
        return nullptr;
    if (t_matchers.size() <= m_slot)
        t_matchers.resize(m_slot + 1);
    std::unique_ptr<icu::RegexMatcher>& m = t_matchers[m_slot];
    if (!m) {
        UErrorCode status = U_ZERO_ERROR;
        m.reset(m_pattern->matcher(status));
        if (U_FAILURE(status)) {
            m.reset();
            return nullptr;
        }
        m->setTimeLimit(kStepBudget, status);
    }
    return m.get();
}

std::optional<CachedRegex::Match> CachedRegex::firstMatch(const QString& text) const
{
    return search(text, nullptr);
}

std::optional<CachedRegex::Match> CachedRegex::firstMatch(const QString& text,
                                                          const std::function<bool(const Match&)>& accept) const
{
    return search(text, &accept);
}

std::optional<CachedRegex::Match> CachedRegex::search(const QString& text,
                                                      const std::function<bool(const Match&)>* accept) const
{
    icu::RegexMatcher* m = matcher();
    if (!m)
        return std::nullopt;
    // A read-only alias of the QString's UTF-16 buffer: no copy per search.
    const icu::UnicodeString input(
        false, reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
    m->reset(input);
    std::optional<Match> found;
    UErrorCode status = U_ZERO_ERROR;
    const auto take = [&](int start, int end) {
        Match r;
        r.m_text = text;
        r.m_start = start;
        r.m_end = end;
        r.m_groupCount = m_groupCount;
        for (int g = 1; g <= m_groupCount; ++g) {
            r.m_spans[2 * (g - 1)] = static_cast<int>(m->start(g, status));
            r.m_spans[2 * (g - 1) + 1] = static_cast<int>(m->end(g, status));
        }
        return r;
    };
    if (!m_filter) {
        while (m->find(status) && U_SUCCESS(status)) {
            const Match r = take(static_cast<int>(m->start(status)), static_cast<int>(m->end(status)));
            if (U_FAILURE(status))
                break;
            if (!accept || (*accept)(r)) {
                found = r;
                break;
            }
        }
    } else {
        // The same matches as find() gives, left to right, trying only the positions the filter lets through.
        // Like find(), never start inside a surrogate pair and go on after the end of a refused match.
        const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        qsizetype pos = 0;
        while (pos < n) {
            const bool insidePair = pos > 0 && QChar::isLowSurrogate(s[pos]) && QChar::isHighSurrogate(s[pos - 1]);
            if (insidePair || !m_filter(s, n, pos)) {
                ++pos;
                continue;
            }
            const bool matched = m->lookingAt(pos, status);
            if (U_FAILURE(status))
                break;
            if (!matched) {
                ++pos;
                continue;
            }
            const Match r = take(static_cast<int>(pos), static_cast<int>(m->end(status)));
            if (U_FAILURE(status))
                break;
            if (!accept || (*accept)(r)) {
                found = r;
                break;
            }
            pos = r.end() > r.start() ? r.end() : pos + 1;
        }
    }
    // Drop the alias before the buffer it points into can go away.
    static const icu::UnicodeString empty;
    m->reset(empty);
    return found;
}
