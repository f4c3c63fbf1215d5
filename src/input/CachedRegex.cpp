#include "input/CachedRegex.h"

#include "input/ParseBudget.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<size_t> g_nextSlot{0};

// One matcher per pattern and thread, indexed by the pattern's slot. ICU's matcher destructor does not touch its
// pattern, so the order in which patterns and threads end does not matter.
thread_local std::vector<std::unique_ptr<icu::RegexMatcher>> t_matchers;

// In units of ten thousand engine steps, for one attempt (a find() over the text, or one lookingAt()). A line of
// ordinary length needs a few hundred steps per pattern; the budget lets lines of tens of thousands of characters
// through and stops the quadratic cases (long runs of white space before a failing tail) long before they hurt.
// An attempt that runs out finds nothing.
constexpr int32_t kStepBudget = 300;

// Called by the engine every tick of a search: the tick is drawn from the line's budget, if a parse runs one.
UBool onTick(const void*, int32_t)
{
    ParseBudget* budget = ParseBudget::current();
    return !budget || budget->tick();
}

// Whether the line's budget allows one more attempt (always, outside a parse).
bool mayAttempt()
{
    ParseBudget* budget = ParseBudget::current();
    return !budget || budget->startAttempt();
}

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
        m->setMatchCallback(&onTick, nullptr, status);
    }
    return m.get();
}

std::optional<CachedRegex::Match> CachedRegex::firstMatch(QStringView text) const
{
    return search(text, nullptr);
}

std::optional<CachedRegex::Match> CachedRegex::firstMatch(QStringView text,
                                                          const std::function<bool(const Match&)>& accept) const
{
    return search(text, &accept);
}

std::optional<CachedRegex::Match> CachedRegex::search(QStringView text,
                                                      const std::function<bool(const Match&)>* accept) const
{
    static constexpr char16_t kEmpty[] = u"";
    const char16_t* s = text.isEmpty() ? kEmpty : reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    // Positions the filter lets through; like find(), never the middle of a surrogate pair.
    const auto nextCandidate = [&](qsizetype pos) {
        for (; pos < n; ++pos) {
            const bool insidePair = pos > 0 && QChar::isLowSurrogate(s[pos]) && QChar::isHighSurrogate(s[pos - 1]);
            if (!insidePair && m_filter(s, n, pos))
                return pos;
        }
        return n;
    };
    qsizetype pos = 0;
    if (m_filter) {
        // Most searches find no place to start at all; they never touch the matcher.
        pos = nextCandidate(0);
        if (pos >= n)
            return std::nullopt;
    }
    icu::RegexMatcher* m = matcher();
    if (!m)
        return std::nullopt;
    // A read-only alias of the QString's UTF-16 buffer: no copy per search. The matcher keeps pointing at it after
    // the search, but reads its input only during a search, and every search sets it anew.
    const icu::UnicodeString input(false, s, static_cast<int32_t>(n));
    m->reset(input);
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
        while (mayAttempt() && m->find(status) && U_SUCCESS(status)) {
            const Match r = take(static_cast<int>(m->start(status)), static_cast<int>(m->end(status)));
            if (U_FAILURE(status))
                return std::nullopt;
            if (!accept || (*accept)(r))
                return r;
        }
        return std::nullopt;
    }
    // The same matches as find() gives, left to right, trying only the candidates; after a refused match the
    // search goes on at its end, as find() does.
    while (pos < n) {
        if (!mayAttempt())
            return std::nullopt;
        const bool matched = m->lookingAt(pos, status);
        if (U_FAILURE(status))
            return std::nullopt;
        if (!matched) {
            pos = nextCandidate(pos + 1);
            continue;
        }
        const Match r = take(static_cast<int>(pos), static_cast<int>(m->end(status)));
        if (U_FAILURE(status))
            return std::nullopt;
        if (!accept || (*accept)(r))
            return r;
        pos = nextCandidate(r.end() > r.start() ? r.end() : pos + 1);
    }
    return std::nullopt;
}

std::optional<CachedRegex::Match> CachedRegex::matchAt(QStringView text, qsizetype pos) const
{
    icu::RegexMatcher* m = matcher();
    if (!m || pos < 0 || pos > text.size())
        return std::nullopt;
    static constexpr char16_t kEmpty[] = u"";
    const char16_t* s = text.isEmpty() ? kEmpty : reinterpret_cast<const char16_t*>(text.utf16());
    const icu::UnicodeString input(false, s, static_cast<int32_t>(text.size()));
    m->reset(input);
    UErrorCode status = U_ZERO_ERROR;
    if (!mayAttempt() || !m->lookingAt(pos, status) || U_FAILURE(status))
        return std::nullopt;
    Match r;
    r.m_text = text;
    r.m_start = static_cast<int>(pos);
    r.m_end = static_cast<int>(m->end(status));
    r.m_groupCount = m_groupCount;
    for (int g = 1; g <= m_groupCount; ++g) {
        r.m_spans[2 * (g - 1)] = static_cast<int>(m->start(g, status));
        r.m_spans[2 * (g - 1) + 1] = static_cast<int>(m->end(g, status));
    }
    if (U_FAILURE(status))
        return std::nullopt;
    return r;
}
