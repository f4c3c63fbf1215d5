/*
 * Runs the quick-input date parser on random, damaged and very long lines in both languages and
 * holds each result to one set of rules kept in expectSound. Other tests compare a fast path with
 * a slow but plain one: start-filtered patterns against the same patterns rebuilt from their text,
 * and the in-place title clean-up against a simple loop. The cost limits are tested through a
 * ParseBudget that is in scope during a parse without being passed to it. Random input comes from
 * fixed seeds, so a failing line comes up again on the next run with the same standard library.
 * The last test covers the day arithmetic by itself.
 */
#include "core/AppCalendar.h"
#include "input/CachedRegex.h"
#include "input/CalendarDay.h"
#include "input/DateParser.h"
#include "input/EnglishDateParser.h"
#include "input/MatchStart.h"
#include "input/ParseBudget.h"
#include "input/ParseState.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// The order matters: tests further down pick Japanese as kLanguages[0] and English as
// kLanguages[1].
constexpr DateParser::Language kLanguages[] = {DateParser::Language::Japanese, DateParser::Language::English};

/// What every result must satisfy, whatever the line.
void expectSound(const ParsedEvent& p, const QString& line)
{
    // Cut to 40 units because some callers pass lines of 100000 units or more, which would swamp
    // the failure log.
    SCOPED_TRACE(testing::Message() << "line of " << line.size() << " units: " << line.left(40).toStdString());
    // The optionals are asserted before they are dereferenced below. A failed ASSERT returns from
    // this helper only, so the caller's loop goes on unless it checks for failures itself.
    ASSERT_TRUE(p.start.has_value());
    ASSERT_TRUE(p.end.has_value());
    // Strictly less: an event of zero length is unsound too. This holds even for a line with no
    // date in it, so the parser has to supply a start and an end of its own.
    EXPECT_LT(*p.start, *p.end);
    EXPECT_EQ(p.hasTime, !p.isAllDay);
    // Only the plain space is looked for. A tab or a wide blank left in the title would pass these
    // three checks.
    EXPECT_FALSE(p.title.startsWith(QLatin1Char(' ')));
    EXPECT_FALSE(p.title.endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(p.title.contains(QLatin1String("  ")));
    // A location may be absent, but one that is present has to be a single word with no space in
    // it.
    if (p.location) {
        EXPECT_FALSE(p.location->isEmpty());
        EXPECT_FALSE(p.location->contains(QLatin1Char(' ')));
    }
}

QString repeat(const QString& piece, int times)
{
    return piece.repeated(times);
}

} // namespace

TEST(DateParserRobustness, EveryPatternCompiles)
{
    QList<const CachedRegex*> all = DateParser::patterns();
    all += EnglishDateParser::patterns();
    // Without a lower bound, an empty list would let the loop below pass while checking nothing.
    EXPECT_GE(all.size(), 40);
    for (const CachedRegex* r : all)
        EXPECT_TRUE(r->isValid()) << r->pattern().toStdString();
    // And a broken one is refused quietly rather than throwing or matching.
    static const CachedRegex broken(u"(unclosed");
    EXPECT_FALSE(broken.isValid());
    // The text contains the word "unclosed", so a matcher that fell back to a literal search would
    // find it and fail here.
    EXPECT_FALSE(broken.firstMatch(QStringLiteral("unclosed")).has_value());
}

namespace {

/// Every match left to right, with its groups, as one comparable text.
QStringList allMatches(const CachedRegex& re, const QString& text)
{
    QStringList out;
    // The callback refuses each match it is shown, which makes firstMatch go on to the next one.
    // Its own result is therefore of no use and is dropped; the rows collected on the way are the
    // answer.
    re.firstMatch(text, [&](const CachedRegex::Match& m) {
        QString row = QString::number(m.start()) + QLatin1Char('-') + QString::number(m.end());
        // Each row has a field for every possible group, whatever the pattern defines. With
        // (\d+)(x)?(y)? on "ab 12y 34" the first row begins "3-6|12||y". A group that took no part
        // and one that matched nothing both show as an empty field.
        for (int g = 1; g <= CachedRegex::kMaxGroups; ++g)
            row += QLatin1Char('|') + m.group(g).toString();
        out << row;
        return false;
    });
    return out;
}

} // namespace

TEST(DateParserRobustness, StartFiltersSkipOnlyPositionsWithoutMatches)
{
    // Each pattern searched with its start filter must find exactly what a plain search finds.
    QList<const CachedRegex*> all = DateParser::patterns();
    // Japanese first, then English. The plain copies are built by walking this same list, and the
    // comparison pairs them by index, so both must keep the same order.
    all += EnglishDateParser::patterns();
    static std::vector<std::unique_ptr<CachedRegex>> plain;
    // The copies are static and so outlive one run of the test; the check stops a repeated run in
    // the same process from appending a second set.
    if (plain.empty()) {
        for (const CachedRegex* r : all)
            plain.push_back(std::make_unique<CachedRegex>(r->pattern().toStdU16String()));
    }
    // Besides ordinary words there are characters that a filter on the first character easily
    // misses. U+017F and U+212A count as s and k when case is ignored by Unicode rules, U+FB06 is
    // a ligature of s and t, and U+0663 and the bold 3 are digits outside ASCII. The lone U+D800
    // is half of a surrogate pair.
    const QStringList pieces = {
        QStringLiteral("1"),       QStringLiteral("12"),    QStringLiteral("2026"),     QStringLiteral("/"),
        QStringLiteral("-"),       QStringLiteral(":"),     QStringLiteral("〜"),       QStringLiteral("~"),
        QStringLiteral("–"),       QStringLiteral("時"),    QStringLiteral("半"),       QStringLiteral("分"),
        QStringLiteral("月"),      QStringLiteral("日"),    QStringLiteral("年"),       QStringLiteral("曜"),
        QStringLiteral("後"),      QStringLiteral("末"),    QStringLiteral("来週"),     QStringLiteral("再来"),
        QStringLiteral("今月"),    QStringLiteral("午後"),  QStringLiteral("午前"),     QStringLiteral("まで"),
        QStringLiteral("から"),    QStringLiteral("明日"),  QStringLiteral("あす"),     QStringLiteral("の"),
        QStringLiteral("金"),      QStringLiteral("（"),    QStringLiteral(")"),        QStringLiteral("@"),
        QStringLiteral("＠"),      QStringLiteral(" "),     QStringLiteral("\t"),       QStringLiteral("\n"),
        QStringLiteral("\v"),      QString(QChar(0x3000)),  QString(QChar(0x00A0)),     QString(QChar(0x2003)),
        QStringLiteral("am"),      QStringLiteral("P.M."),  QStringLiteral("pm"),       QStringLiteral("a"),
        QStringLiteral("at "),     QStringLiteral("AT "),   QStringLiteral("from "),    QStringLiteral("until "),
        QStringLiteral("till"),    QStringLiteral("by "),   QStringLiteral("to "),      QStringLiteral("on "),
        QStringLiteral("in "),     QStringLiteral("the "),  QStringLiteral("next "),    QStringLiteral("this "),
        QStringLiteral("week "),   QStringLiteral("May "),  QStringLiteral("Sept. "),   QStringLiteral("dec"),
        QStringLiteral("Friday"),  QStringLiteral("sun"),   QStringLiteral("TUES"),     QStringLiteral("st"),
        QStringLiteral("th"),      QStringLiteral("days"),  QStringLiteral("later"),    QStringLiteral("noon"),
        QStringLiteral("end of "), QStringLiteral("month"), QStringLiteral("tomorrow"), QStringLiteral("x"),
        QStringLiteral("_"),       QString(QChar(0x017F)),  QString(QChar(0x212A)),     QString(QChar(0xFB06)),
        QString(QChar(0x0301)),    QString(QChar(0x0663)),  QString(QChar(0xD800)),     QString::fromUtf8("😀"),
        QString::fromUtf8("𝟑"),    QStringLiteral("会議"),  QStringLiteral("of "),      QStringLiteral("2024-"),
        QStringLiteral("時間"),
    };
    // The fixed seed repeats the same lines on each run. Both bounds of the distributions are
    // inclusive, hence size minus one for the index.
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(pieces.size()) - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int i = 0; i < 6000; ++i) {
        QString line;
        // The length is drawn once, in the loop's initialiser, and gives 1 to 12 pieces. They are
        // joined without separators, so neighbours can fuse into new tokens: "12" and "時" become
        // "12時".
        for (int n = length(rng); n > 0; --n)
            line += pieces.at(pick(rng));
        for (qsizetype k = 0; k < all.size(); ++k) {
            ASSERT_EQ(allMatches(*all[k], line), allMatches(*plain[k], line))
                << all[k]->pattern().toStdString() << " on '" << line.toStdString() << "'";
        }
    }
}

TEST(DateParserRobustness, EnglishTitleCleanUpMatchesThePlainLoop)
{
    // The English parse removes leading and trailing prepositions by narrowing the title in place; it must end
    // where the plain loop (search the whole title, remove the first match, trim, repeat) ends. Line breaks are
    // among the pieces because "$" also matches before a final one.
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // The clean-up pattern is found by its place at the end of the list. The assertion after it
    // catches a pattern that was appended later and took that place.
    const CachedRegex& cleanup = *EnglishDateParser::patterns().back();
    ASSERT_TRUE(cleanup.pattern().startsWith(QLatin1String("(?i)^(?:on|at")));
    // The title is taken by value because the loop eats it. Trimming can bring another preposition
    // to the edge, so the search starts over on the whole title after each removal and ends when
    // nothing matches. Only spaces and tabs are trimmed here; other blanks are left for the
    // pattern to deal with.
    const auto plainLoop = [&](QString title) {
        while (const auto m = cleanup.firstMatch(title)) {
            title.remove(m->start(), m->end() - m->start());
            while (title.startsWith(QLatin1Char(' ')) || title.startsWith(QLatin1Char('\t')))
                title.remove(0, 1);
            while (title.endsWith(QLatin1Char(' ')) || title.endsWith(QLatin1Char('\t')))
                title.chop(1);
        }
        return title;
    };
    // Prepositions in mixed case stand beside words that merely contain one, such as "ton", and
    // beside blanks glued to a word, as in "on\r" or U+0085 before "by". The clean-up must tell
    // these apart exactly as the pattern does.
    const QStringList words = {
        QStringLiteral("on"),   QStringLiteral("AT"),       QStringLiteral("to"),     QStringLiteral("in"),
        QStringLiteral("by"),   QStringLiteral("From"),     QStringLiteral("until"),  QStringLiteral("till"),
        QStringLiteral("meet"), QStringLiteral("x"),        QStringLiteral("office"), QStringLiteral("\tat"),
        QStringLiteral("on\t"), QStringLiteral("\t"),       QStringLiteral("\v"),     QString(QChar(0x00A0)),
        QString(QChar(0x017F)), QStringLiteral("tiK"),      QStringLiteral("a\tt"),   QStringLiteral("ton"),
        QStringLiteral("\n"),   QStringLiteral("on\r"),     QStringLiteral("in\r\n"), QStringLiteral("\f"),
        QString(QChar(0x2028)), QStringLiteral("\u0085by"),
    };
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(words.size()) - 1);
    std::uniform_int_distribution<int> length(1, 7);
    for (int i = 0; i < 3000; ++i) {
        QStringList parts;
        for (int n = length(rng); n > 0; --n)
            parts << words.at(pick(rng));
        const QString title = parts.join(QLatin1Char(' '));
        // The added "tomorrow" gives the parser a date to take out of the line. The expected title
        // is computed from the text before it was added, so any trace of the word left behind is a
        // mismatch.
        const ParsedEvent p =
            DateParser::parse(title + QStringLiteral(" tomorrow"), now, cal, DateParser::Language::English);
        // The parse reads the line with its blanks folded into single spaces; so does the loop.
        ASSERT_EQ(p.title, plainLoop(ParseState::joinWords(DateParser::normalize(title))))
            << "title '" << title.toStdString() << "'";
    }
}

TEST(DateParserRobustness, MatchesGiveGroupsAndSpans)
{
    // Optional groups after a required one show the difference between a group that was skipped
    // and one that was set: on "12y" group 2 is skipped while group 3 still holds "y".
    static const CachedRegex re(uR"((\d+)(x)?(y)?)");
    const QString text = QStringLiteral("ab 12y 34");
    const auto m = re.firstMatch(text);
    ASSERT_TRUE(m);
    // Start is inclusive and end exclusive: "12y" fills units 3, 4 and 5 of "ab 12y 34".
    EXPECT_EQ(m->start(), 3);
    EXPECT_EQ(m->end(), 6);
    EXPECT_EQ(m->group(1), u"12");
    EXPECT_TRUE(m->group(2).isEmpty()); // took no part
    EXPECT_EQ(m->group(3), u"y");
    EXPECT_TRUE(m->group(4).isEmpty()); // no such group
    // The predicate turns down a match in which group 3 took part. "12y" is refused for its "y"
    // and the search moves on to "34".
    const auto second = re.firstMatch(text, [](const CachedRegex::Match& r) { return !r.has(3); });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->group(1), u"34");
}

TEST(DateParserRobustness, HostileLinesNeverBreakTheParse)
{
    // The calendar here is given no zone name, so the guard is declared first. Locals are
    // destroyed in reverse order, which keeps the guard in place for as long as the calendar
    // exists.
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // Three kinds of trouble: unpaired surrogates at the edges and in the middle, punctuation with
    // no words, and long repetitions. The repetitions aim at work that grows with the square of
    // the length, at numbers far too long for an integer, and at prepositions peeled from the
    // title's end one by one.
    const QList<QString> lines = {
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)) + QStringLiteral("明日15時") + QChar(0xD800),
        QStringLiteral("明日") + QChar(0xDBFF) + QStringLiteral("会議 @") + QChar(0xDFFF),
        QString::fromUtf8("😀 明日 😀 3pm 😀"),
        QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
        QString::fromUtf8("！＂＃＄％＆＇（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝～"),
        QStringLiteral("@@@@"),
        QStringLiteral("\t\t\t"),
        QString(QChar(0)),
        QString(100000, QLatin1Char(' ')),
        QString(100000, QLatin1Char('\t')) + QStringLiteral(" at tomorrow"),
        QString(100000, QLatin1Char('1')),
        QString(50000, QChar(0x3000)) + QStringLiteral("明日"),
        repeat(QStringLiteral("明日15時 "), 10000),
        repeat(QStringLiteral("1/1-"), 20000),
        repeat(QStringLiteral("3-5pm "), 10000),
        repeat(QStringLiteral("@"), 50000),
        repeat(QStringLiteral("午後 "), 30000) + QStringLiteral("3時"),
        repeat(QStringLiteral("on "), 30000),
        repeat(QStringLiteral("at\t"), 30000) + QStringLiteral("5pm"),
        QStringLiteral("x") + repeat(QChar(0x00A0) + QStringLiteral("on"), 30000) + QStringLiteral(" tomorrow"),
        QStringLiteral("x") + repeat(QStringLiteral(" on"), 30000) + QStringLiteral("\n tomorrow"),
    };
    for (const QString& line : lines) {
        for (const DateParser::Language language : kLanguages)
            expectSound(DateParser::parse(line, now, cal, language), line);
    }
}

TEST(DateParserRobustness, ChecksAndPatternsShareOneDefinitionOfABlank)
{
    // A start filter that knew fewer blanks than "\\s" once let a search start at every character of a run of
    // unusual blanks, and the line took seconds. Every character of the first plane, both ways.
    static const CachedRegex blankPattern(u"\\s");
    // The counter is wider than a UTF-16 unit on purpose: a char16_t would wrap from 0xFFFF to 0
    // and the loop would not end. Surrogates are left out because one alone is not a character.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString one(QChar(static_cast<char16_t>(c)));
        ASSERT_EQ(blankPattern.matchAt(one, 0).has_value(), MatchStart::blank(static_cast<char16_t>(c)))
            << "U+" << QString::number(c, 16).toStdString();
    }
    // A run of mixed blanks becomes a single space whatever its length: six between a and b, two
    // between b and c.
    EXPECT_EQ(DateParser::normalize(QStringLiteral("a\v\u0085\u2028\u2003 \tb\u3000\u00A0c")), u"a b c");
}

namespace {

// A pasted line of runs of unusual blanks between pieces that look like the start of a date or a time.
QString mixedBlankLine(int length)
{
    static const char16_t blanks[] = {u'\v', u'\u0085', u'\u2028', u'\u2003', u'\u00A0', u'\u3000', u'\t', u' '};
    const QStringList pieces = {QStringLiteral("15"),
                                QStringLiteral("時"),
                                QStringLiteral("3pm"),
                                QStringLiteral("明日"),
                                QStringLiteral("at"),
                                QStringLiteral("6/"),
                                QStringLiteral("-"),
                                QStringLiteral("〜"),
                                QStringLiteral("午後"),
                                QStringLiteral("from"),
                                QStringLiteral("12:")};
    QString line;
    for (int i = 0; line.size() < length; ++i) {
        // Each run has 40 to 62 blanks. Stepping by 3 through the 8 kinds visits all of them
        // before repeating, since 3 and 8 share no factor: for i = 0 the indexes go 0, 3, 6, 1, 4,
        // 7, 2, 5. Neighbouring blanks therefore always differ, and i shifts where the run begins.
        for (int k = 0; k < 40 + i % 23; ++k)
            line += QChar(blanks[(i + k * 3) % std::size(blanks)]);
        line += pieces.at(i % pieces.size());
    }
    // The loop stops only after a whole run and piece, so it overshoots. The cut gives the exact
    // length and cannot split a surrogate pair, as every piece lies in the first plane.
    line.truncate(length);
    return line;
}

} // namespace

TEST(DateParserRobustness, HostileLinesStayFarWithinTheLineBudget)
{
    // The budget bounds what any line may cost; these lines, once slow, must not even come near it: the work is
    // counted in engine steps, so the figure is the same on every machine.
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // 4 blanks repeated 200 times make 800 units, the same length as the run of plain spaces used
    // below.
    const QString run = repeat(QStringLiteral("\v\u0085\u2028\u2003"), 200);
    // Most of these put a long run of blanks right after something that could begin a time. A
    // pattern that allows blanks there has to cross the run before it knows whether "pm", "時" or
    // "-" follows, and would pay again for every start inside the run.
    const QString lines[] = {
        mixedBlankLine(10000),
        run,
        QStringLiteral("at 3") + run + QStringLiteral("pm"),
        QStringLiteral("15") + run + QStringLiteral("時"),
        QStringLiteral("15") + QString(800, QLatin1Char(' ')) + QStringLiteral("時"),
        QStringLiteral("from") + run + QStringLiteral("9") + run + QStringLiteral("-"),
        QStringLiteral("1") + run + QStringLiteral("x"),
    };
    for (const QString& line : lines) {
        for (const DateParser::Language language : kLanguages) {
            // A new budget for each parse, so that the counts read below belong to one line in one
            // language. It has to be declared before the parse, which picks it up without an
            // argument.
            const ParseBudget budget;
            expectSound(DateParser::parse(line, now, cal, language), line);
            EXPECT_EQ(budget.ticks(), 0) << line.size();
            EXPECT_LT(budget.attempts(), ParseBudget::kMaxAttempts / 4) << line.size();
        }
    }
}

TEST(DateParserRobustness, ASpentBudgetLeavesTheRestOfTheLineAsTitle)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // Both limits are zero, so the parse below has nothing to spend from the start. The variable
    // looks idle but must stay in scope until the parse is done.
    const ParseBudget none(0, 0);
    const ParsedEvent p = DateParser::parse(QStringLiteral("明日15時 打ち合わせ @仙台"), now, cal);
    // A spent budget still has to yield a sound event. Since hasTime is false below, the shared
    // rules also require it to be an all-day one. The second argument only labels a failure.
    expectSound(p, QStringLiteral("spent"));
    EXPECT_EQ(p.title, u"明日15時 打ち合わせ @仙台");
    EXPECT_FALSE(p.hasDate);
    EXPECT_FALSE(p.hasTime);
    EXPECT_EQ(none.attempts(), 0);
}

TEST(DateParserRobustness, BeyondTheParsedLengthTheLineIsTitleOnly)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    // 3 units repeated 600 times give 1800, so the second date starts at unit 1803, after the 3
    // units of the first one and its space.
    const QString filler = repeat(QStringLiteral("資料 "), 600);
    // The date in front is read; the one beyond the limit stays in the title, after everything before it.
    const ParsedEvent front =
        DateParser::parse(QStringLiteral("明日 ") + filler + QStringLiteral("明後日 15時"), now, cal);
    EXPECT_TRUE(front.hasDate);
    EXPECT_FALSE(front.hasTime);
    // Midnight of the day after now. Had the later "明後日 15時" been read as well, the date or the
    // time would differ.
    EXPECT_EQ(front.start, cal.date(2025, 6, 12, 0, 0));
    EXPECT_EQ(front.title, filler + QStringLiteral("明後日 15時"));
    // A word longer than the limit is not cut in two.
    const QString word(3000, QLatin1Char('x'));
    const ParsedEvent whole = DateParser::parse(QStringLiteral("tomorrow ") + word, now, cal, kLanguages[1]);
    EXPECT_TRUE(whole.hasDate);
    EXPECT_EQ(whole.title, word);
    // With no blank to stop at, the boundary falls on the limit itself, inside the word. The title
    // above still comes out whole, so the two parts are joined again without a space between them.
    EXPECT_EQ(DateParser::titleOnlyFrom(word), DateParser::kParsedLength);
    // Nor a surrogate pair.
    const QString faces = repeat(QString::fromUtf8("😀"), 1000);
    // After the single "x" each pair starts at an odd offset: 1, 3, 5 and so on. The limit would
    // fall between the two halves of a pair, so the boundary moves back by one unit.
    EXPECT_EQ(DateParser::titleOnlyFrom(QStringLiteral("x") + faces), DateParser::kParsedLength - 1);
    EXPECT_EQ(DateParser::parse(QStringLiteral("x") + faces, now, cal).title, QStringLiteral("x") + faces);
}

TEST(DateParserRobustness, RandomLinesGiveSoundResults)
{
    ZoneGuard zone("America/New_York");
    const AppCalendar cal(2);
    // Half past eleven at night before the clocks go forward in New York. The next day has only 23
    // hours and no time between 2:00 and 3:00, so "明日" with an hour can land in the gap, and start
    // must still come before end.
    const Instant now = cal.date(2026, 3, 7, 23, 30);
    // Pieces that the rules care about, mixed with noise, so that random lines hit the rules' corners.
    const QStringList pieces = {
        QStringLiteral("1"),    QStringLiteral("12"),   QStringLiteral("31"),    QStringLiteral("2026"),
        QStringLiteral("/"),    QStringLiteral("-"),    QStringLiteral(":"),     QStringLiteral("〜"),
        QStringLiteral("～"),   QStringLiteral("時"),   QStringLiteral("分"),    QStringLiteral("半"),
        QStringLiteral("月"),   QStringLiteral("日"),   QStringLiteral("年"),    QStringLiteral("曜"),
        QStringLiteral("後"),   QStringLiteral("末"),   QStringLiteral("来週"),  QStringLiteral("今月"),
        QStringLiteral("午後"), QStringLiteral("まで"), QStringLiteral("から"),  QStringLiteral("明日"),
        QStringLiteral("am"),   QStringLiteral("pm"),   QStringLiteral("at "),   QStringLiteral("on "),
        QStringLiteral("by "),  QStringLiteral("to"),   QStringLiteral("next "), QStringLiteral("May "),
        QStringLiteral("Fri"),  QStringLiteral("the "), QStringLiteral("th"),    QStringLiteral("noon"),
        QStringLiteral("in "),  QStringLiteral("days"), QStringLiteral("@"),     QStringLiteral("＠"),
        QStringLiteral(" "),    QStringLiteral("　"),   QStringLiteral("\t"),    QStringLiteral("（"),
        QStringLiteral(")"),    QStringLiteral("x"),    QStringLiteral("会議"),  QStringLiteral("２"),
        QString(QChar(0xD800)), QString(QChar(0xDC00)), QString::fromUtf8("٣"),  QString::fromUtf8("😀"),
    };
    std::mt19937 rng(20251211);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(pieces.size()) - 1);
    // Zero is allowed here, so the empty line is tried as well and must give a sound event too.
    std::uniform_int_distribution<int> length(0, 14);
    for (int i = 0; i < 3000; ++i) {
        QString line;
        for (int n = length(rng); n > 0; --n)
            line += pieces.at(pick(rng));
        for (const DateParser::Language language : kLanguages)
            expectSound(DateParser::parse(line, now, cal, language), line);
        // An ASSERT inside expectSound leaves only that helper, so the test stops itself after the
        // first bad line instead of reporting thousands.
        if (HasFailure())
            return;
    }
}

TEST(DateParserRobustness, ThreadsShareNothingButThePatterns)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal(1);
    const Instant now = cal.date(2025, 6, 11, 10, 0);
    const QStringList lines = {QStringLiteral("明日15時 打ち合わせ @仙台"),
                               QStringLiteral("6/20〜22日 出張"),
                               QStringLiteral("Lunch with Ann tomorrow 12:30-1:30pm @Cafe"),
                               QStringLiteral("Trip May 3-6")};
    // Worked out on one thread before the others start, as the answer each of them must reproduce.
    std::vector<ParsedEvent> expected;
    for (const QString& line : lines)
        expected.push_back(
            DateParser::parse(line, now, cal, line.at(0).unicode() < 128 ? kLanguages[1] : kLanguages[0]));
    // One slot for each thread, so no two write to the same element and no lock is needed. The
    // slots are read only after the joins.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and outlives the threads, which are joined before the test ends.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                const int k = (i + t) % lines.size();
                // The same rule as for the expected results, and it must stay so. It looks only at
                // the first unit, so "6/20〜22日 出張" goes to the English parser in both places.
                const auto language = lines.at(k).at(0).unicode() < 128 ? kLanguages[1] : kLanguages[0];
                if (!(DateParser::parse(lines.at(k), now, cal, language) == expected[k]))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(CalendarDay, SerialsWeekdaysAndMonthLengths)
{
    struct Row {
        int y, m, d;
        qint64 serial;
        int weekday;
    };
    // Serials count days from 1 January 1970, and weekdays run from 1 for Sunday to 7 for
    // Saturday, so that Thursday is 5. Dates before 1970 matter because a C++ remainder can be
    // negative: for -135080, (serial + 4) % 7 is -4 and has to be brought up to 3 before adding 1
    // gives 4.
    const Row rows[] = {
        {1970, 1, 1, 0, 5},
        {1969, 12, 31, -1, 4},
        {2000, 2, 29, 11016, 3},
        {2024, 2, 29, 19782, 5},
        {2025, 6, 11, 20250, 4},
        {1600, 3, 1, -135080, 4},
        {2100, 3, 1, 47541, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.m << "-" << r.d);
        const auto day = CalendarDay::exact(r.y, r.m, r.d);
        ASSERT_TRUE(day);
        EXPECT_EQ(day->serial(), r.serial);
        EXPECT_EQ(day->weekday(), r.weekday);
        EXPECT_EQ(CalendarDay::fromSerial(r.serial), *day);
    }
    // A day that does not exist is refused, not rolled over into the next month. 2100 divides by
    // 100 but not by 400 and has no 29 February; 2000 divides by 400 and has one.
    EXPECT_FALSE(CalendarDay::exact(2025, 2, 29));
    EXPECT_FALSE(CalendarDay::exact(2100, 2, 29));
    EXPECT_TRUE(CalendarDay::exact(2000, 2, 29));
    EXPECT_FALSE(CalendarDay::exact(2025, 4, 31));
    EXPECT_FALSE(CalendarDay::exact(2025, 13, 1));
    EXPECT_FALSE(CalendarDay::exact(2025, 1, 0));
    // Round trip over four centuries, day by day.
    const qint64 from = CalendarDay::exact(1800, 1, 1)->serial();
    // The end is exclusive: the last day checked is 31 December 2199, after 146097 days in all.
    const qint64 to = CalendarDay::exact(2200, 1, 1)->serial();
    // Starts one day early so that the first round already has a predecessor to compare with.
    CalendarDay prev = CalendarDay::fromSerial(from - 1);
    for (qint64 s = from; s < to; ++s) {
        const CalendarDay d = CalendarDay::fromSerial(s);
        ASSERT_EQ(d.serial(), s);
        ASSERT_LT(prev, d);
        // Saturday wraps to Sunday: 7 % 7 + 1 is 1, while 5 % 7 + 1 is 6. Together with the order
        // check this shows that no day is skipped or repeated, also across 1970, where serials
        // turn from negative to positive.
        ASSERT_EQ(d.weekday(), (prev.weekday() % 7) + 1);
        prev = d;
    }
}
