// Parses a mixed corpus of Japanese and English quick-input lines, one line per iteration, on one thread.
// The quick input parses its line on every keystroke, so the figure that matters is the time per line.

#include "core/AppCalendar.h"
#include "input/DateParser.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <iterator>
#include <vector>

namespace {

// Times the parsing of generated quick-input lines, in which short lists of dates, times, titles
// and places are combined by arithmetic on a counter, so the corpus is the same on each run. The
// corpus is built on first use and then shared; the three parse benchmarks differ only in which
// language they keep from it. A separate benchmark feeds single long lines of odd blanks instead,
// at growing lengths. Both paths parse against one fixed moment in Tokyo, so relative dates do not
// depend on the day of the run.
struct Line {
    QString text;
    DateParser::Language language;
};

// The array sizes are deduced, so adding an entry to a list changes D, T, N or P, and with it
// which lines come out and what the figures measure.
template <size_t D, size_t T, size_t N, size_t P>
void addLines(std::vector<Line>& out,
              int count,
              DateParser::Language language,
              const char* const (&dates)[D],
              const char* const (&times)[T],
              const char* const (&titles)[N],
              const char* const (&places)[P])
{
    // The counter works like an odometer: the date changes on each line, the time after D lines,
    // the title after D * T. In Japanese (13 dates, 8 times) i = 100 picks date 9, time 7, title 0
    // and place 33 % 4 = 1, and 100 % 3 = 1 puts the title first: "打ち合わせ 来月10日 10-12時 @仙台".
    for (int i = 0; i < count; ++i) {
        const QString date = QString::fromUtf8(dates[i % D]);
        const QString time = QString::fromUtf8(times[(i / D) % T]);
        const QString title = QString::fromUtf8(titles[(i / (D * T)) % N]);
        // Dividing by 3 holds the place for three lines, so it meets all three word orders before
        // it changes.
        const QString place = QString::fromUtf8(places[(i / 3) % P]);
        QStringList parts;
        switch (i % 3) {
        case 0:
            parts = {date, time, title, place};
            break;
        case 1:
            parts = {title, date, time, place};
            break;
        default:
            parts = {title, place, time, date};
            break;
        }
        parts.removeAll(QString());
        out.push_back({parts.join(QLatin1Char(' ')), language});
    }
}

const std::vector<Line>& corpus()
{
    // Built once and kept until the program ends, so pointers into it stay valid.
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        static const char* const jaDates[] = {"",
                                              "明日",
                                              "明後日",
                                              "来週金曜",
                                              "6/20",
                                              "6/20〜6/22",
                                              "12月25日",
                                              "3日後",
                                              "月末",
                                              "来月10日",
                                              "15日",
                                              "2025/7/1",
                                              "今週月曜"};
        static const char* const jaTimes[] = {
            "", "15時", "10時半", "14時-16時", "午後3時", "9:30", "18時まで", "10-12時"};
        static const char* const jaTitles[] = {"打ち合わせ", "会議", "歯医者", "ランチ", "出張", "資料提出", "ＭＴＧ"};
        static const char* const jaPlaces[] = {"", "@仙台", "＠本社", "@会議室A"};
        static const char* const enDates[] = {"",
                                              "tomorrow",
                                              "on Friday",
                                              "next Monday",
                                              "May 3",
                                              "5/3-5/6",
                                              "in 3 days",
                                              "end of month",
                                              "the 21st",
                                              "Dec 30 to Jan 2",
                                              "2026-05-03",
                                              "this week Tuesday"};
        static const char* const enTimes[] = {
            "", "at 3pm", "12:30-1:30pm", "from 9-11am", "at noon", "by 5pm", "17:30"};
        static const char* const enTitles[] = {
            "Lunch with Ann", "Standup", "Dentist", "Call Bob", "Review PR", "Meet 5 amigos", "Chat"};
        static const char* const enPlaces[] = {"", "@Cafe", "@Room1"};
        addLines(out, 1000, DateParser::Language::Japanese, jaDates, jaTimes, jaTitles, jaPlaces);
        addLines(out, 1000, DateParser::Language::English, enDates, enTimes, enTitles, enPlaces);
        // Interleave the languages, as a mixed corpus.
        std::vector<Line> mixed;
        // 1000 is the count given to both addLines calls, so the English lines start at index
        // 1000. The three numbers must change together.
        for (size_t i = 0; i < 1000; ++i) {
            mixed.push_back(out[i]);
            mixed.push_back(out[1000 + i]);
        }
        return mixed;
    }();
    return lines;
}

// A negative filter keeps both languages; otherwise it is the value of the one to keep. At least
// one line must pass, since the loop reads lines[0] at once.
void parseLines(benchmark::State& state, int languageFilter)
{
    const AppCalendar calendar(2, QStringLiteral("Asia/Tokyo"));
    // A Wednesday, from which words such as 来週金曜 or "next Monday" are counted.
    const Instant now = calendar.date(2025, 6, 11, 10, 0);
    std::vector<const Line*> lines;
    for (const Line& l : corpus()) {
        if (languageFilter < 0 || static_cast<int>(l.language) == languageFilter)
            lines.push_back(&l);
    }
    size_t i = 0;
    for (auto _ : state) {
        const Line& l = *lines[i];
        benchmark::DoNotOptimize(DateParser::parse(l.text, now, calendar, l.language));
        // The position carries on from one iteration to the next and wraps at the end, so a long
        // run averages over the whole selection.
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    // 2000 for the mixed run, 1000 for a single language.
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_ParseMixed(benchmark::State& state)
{
    parseLines(state, -1);
}

void BM_ParseJapanese(benchmark::State& state)
{
    parseLines(state, static_cast<int>(DateParser::Language::Japanese));
}

void BM_ParseEnglish(benchmark::State& state)
{
    parseLines(state, static_cast<int>(DateParser::Language::English));
}

// A pasted line of the given length made of runs of unusual blanks (vertical tab, NEL, line separator, em space,
// no-break space) between pieces that look like the start of a date or a time; each run defeats a different shortcut.
QString hostileLine(int length)
{
    static const char16_t blanks[] = {u'\v', u'\u0085', u'\u2028', u'\u2003', u'\u00A0', u'\u3000', u'\t'};
    static const char* const pieces[] = {"15", "時", "3pm", "明日", "at", "6/", "-", "〜", "午後", "from", "12:"};
    QString line;
    for (int i = 0; line.size() < length; ++i) {
        // Runs are 40 to 62 blanks long. Stepping by 3 through 7 blanks visits all of them before
        // repeating (0, 3, 6, 2, 5, 1, 4 for i = 0), so neighbours in a run always differ.
        for (int k = 0; k < 40 + i % 23; ++k)
            line += QChar(blanks[(i + k * 3) % std::size(blanks)]);
        line += QString::fromUtf8(pieces[i % std::size(pieces)]);
    }
    // The last round usually overshoots, as it adds a whole run and a piece; the cut gives the
    // exact length, possibly in the middle of a run.
    line.truncate(length);
    return line;
}

void BM_HostileBlanks(benchmark::State& state)
{
    const AppCalendar calendar(2, QStringLiteral("Asia/Tokyo"));
    const Instant now = calendar.date(2025, 6, 11, 10, 0);
    const QString line = hostileLine(static_cast<int>(state.range(0)));
    // The second argument is cast straight to the enum, and the label below takes 0 for Japanese,
    // so both depend on the order of its values.
    const auto language = static_cast<DateParser::Language>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(DateParser::parse(line, now, calendar, language));
    state.SetLabel(state.range(1) == 0 ? "Japanese" : "English");
}

BENCHMARK(BM_ParseMixed);
BENCHMARK(BM_ParseJapanese);
BENCHMARK(BM_ParseEnglish);
// Six runs: three lengths in each language. Read them against each other: from 2000 to 10000
// characters, linear cost grows 5 times and quadratic cost 25 times.
BENCHMARK(BM_HostileBlanks)->ArgsProduct({{800, 2000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
