#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <unicode/regex.h>

/// An ICU regular expression compiled once, searched through one reusable matcher per thread.
///
/// The parsers search the same few dozen patterns on every keystroke; compiling them each time would cost more
/// than the searches. Give every instance static storage (a function-local static is the usual place): the
/// per-thread matchers refer to the compiled pattern for the life of the thread. A pattern that does not compile
/// never matches. Every attempt runs under a step budget, so a hostile line ends the search instead of
/// backtracking for minutes; an attempt that runs out of budget finds nothing. Inside a parse, every search also
/// draws on the line's ParseBudget.
class CachedRegex {
public:
    static constexpr int kMaxGroups = 12;

    /// One match: its span in the searched text and the spans of its capture groups.
    class Match {
    public:
        int start() const { return m_start; }
        int end() const { return m_end; }
        QStringView whole() const { return m_text.mid(m_start, m_end - m_start); }
        /// Group i (1-based); empty when the group took no part in the match or the pattern has no such group.
        QStringView group(int i) const;
        bool has(int i) const { return !group(i).isEmpty(); }

    private:
        friend class CachedRegex;
        QStringView m_text;
        int m_start = 0;
        int m_end = 0;
        std::array<int, 2 * kMaxGroups> m_spans{};
        int m_groupCount = 0;
    };

    /// Tells whether a match can begin at position `pos` of the UTF-16 text `s` of length `n`. It may say yes
    /// where no match begins, never no where one does; a search then tries only those positions, which keeps
    /// the engine's fixed cost per position off the many positions where nothing can start.
    using StartFilter = bool (*)(const char16_t* s, qsizetype n, qsizetype pos);

    explicit CachedRegex(std::u16string_view pattern, StartFilter filter = nullptr);
    CachedRegex(const CachedRegex&) = delete;
    CachedRegex& operator=(const CachedRegex&) = delete;
    ~CachedRegex();

    bool isValid() const { return m_pattern != nullptr; }
    QString pattern() const { return m_source; }

    /// The first match in the whole text, positions counted from its start; "^", "$" and lookbehind see only
    /// this text. The match refers to the text, which must outlive it.
    std::optional<Match> firstMatch(QStringView text) const;
    /// The first match, left to right, that `accept` takes.
    std::optional<Match> firstMatch(QStringView text, const std::function<bool(const Match&)>& accept) const;

    /// The match that begins exactly at `pos`, if there is one (what find() would report if it got there).
    std::optional<Match> matchAt(QStringView text, qsizetype pos) const;

private:
    icu::RegexMatcher* matcher() const;
    std::optional<Match> search(QStringView text, const std::function<bool(const Match&)>* accept) const;

    QString m_source;
    std::unique_ptr<icu::RegexPattern> m_pattern;
    StartFilter m_filter = nullptr;
    int m_groupCount = 0;
    size_t m_slot = 0;
};
