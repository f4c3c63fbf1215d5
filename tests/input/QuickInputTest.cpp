/*
 * Checks the text side of quick entry: taking a calendar or task word off a typed line, choosing a
 * calendar by name, and wording a parsed line for display. Most tests hand QuickInput a plain
 * string or a ParsedEvent built by hand, so they hold whatever the date parser does; the preview
 * test alone runs the real parser first. Expected dates are built with the same calendar that
 * formats them, so no zone has to be fixed.
 */
#include "input/QuickInput.h"

#include "ParseCase.h"

#include <gtest/gtest.h>

namespace {

CalInfo cal(const char* id, const char* account, const char* title, bool writable = true)
{
    // The inner braces hold account and title together, and the empty pair leaves the member after
    // them at its default.
    return CalInfo{QString::fromUtf8(id), {QString::fromUtf8(account), QString::fromUtf8(title)}, {}, writable};
}

} // namespace

// The first calendar word wins, and repeats of it are removed too.
TEST(QuickInput, SplitsOffTheCalendarWord)
{
    struct Row {
        const char* input;
        const char* text;
        const char* word; // nullptr: none
    };
    // A second, different word is not a calendar word any more and stays in the text, as /家族 does.
    // The slash has to begin a word, so the date 3/5 is untouched; the full-width slash counts as
    // well.
    const Row rows[] = {
        {"/仕事 明日 会議", "明日 会議", "仕事"},
        {"明日 /仕事 会議", "明日 会議", "仕事"},
        {"/仕事 /仕事 会議", "会議", "仕事"},
        {"3/5(水) 10時 会議 /仕事 /仕事", "3/5(水) 10時 会議", "仕事"},
        {"／仕事　会議 /家族", "会議 /家族", "仕事"},
        // A lone slash is text, and a line without a word stays exactly as typed.
        {"/ 会議", "/ 会議", nullptr},
        {"  会議  明日 ", "  会議  明日 ", nullptr},
    };
    for (const Row& r : rows) {
        const QuickInput::Split s = QuickInput::split(QString::fromUtf8(r.input));
        EXPECT_EQ(s.text, QString::fromUtf8(r.text)) << r.input;
        // A line without a word must give nullopt, not an empty string.
        EXPECT_EQ(s.calWord, r.word ? std::optional<QString>(QString::fromUtf8(r.word)) : std::nullopt) << r.input;
    }
}

TEST(QuickInput, RecognisesTaskLinesByTheirWord)
{
    struct Row {
        const char* input;
        const char* rest; // nullptr: no task line
    };
    // The word must open the line, in upper or lower case, and be followed by a blank or a colon;
    // √ alone needs neither. That keeps "tasks" and "task明日" ordinary text. With nothing behind
    // the word there is no task, so "task" on its own gives nullopt.
    const Row rows[] = {
        {"task 牛乳を買う", "牛乳を買う"},
        {"Task: 明日15時 電話", "明日15時 電話"},
        {"TODO：資料", "資料"},
        {"√牛乳", "牛乳"},
        {"タスク 明日", "明日"},
        {"  reminder　電話 ", "電話"},
        {"task明日", nullptr},
        {"task   ", nullptr},
        {"task", nullptr},
        {"tasks 牛乳", nullptr},
        {"会議 task", nullptr},
    };
    for (const Row& r : rows) {
        const std::optional<QString> rest = QuickInput::taskRest(QString::fromUtf8(r.input));
        EXPECT_EQ(rest, r.rest ? std::optional<QString>(QString::fromUtf8(r.rest)) : std::nullopt) << r.input;
    }
}

TEST(QuickInput, TaskLineTakesItsDueFromTheParse)
{
    // The flags after the end time are all-day, then an empty place, then has-date and has-time.
    ParsedEvent timed{QStringLiteral("電話"), Instant::fromMs(1000), Instant::fromMs(2000), false, {}, true, true};
    EXPECT_EQ(QuickInput::taskLine(QStringLiteral("明日15時 電話"), timed),
              (QuickInput::TaskLine{QStringLiteral("電話"), Instant::fromMs(1000), true}));
    // The parse used up the whole line as a date and left no title, so the task falls back to the
    // text as typed.
    ParsedEvent dateOnly{QString(), Instant::fromMs(1000), Instant::fromMs(2000), true, {}, true, false};
    EXPECT_EQ(QuickInput::taskLine(QStringLiteral("明日"), dateOnly),
              (QuickInput::TaskLine{QStringLiteral("明日"), Instant::fromMs(1000), false}));
    // The parse carries a start even though no date or time was read. Such an assumed start must
    // not become a due date.
    ParsedEvent none{
        QStringLiteral("牛乳を買う"), Instant::fromMs(1000), Instant::fromMs(2000), true, {}, false, false};
    const QuickInput::TaskLine plain = QuickInput::taskLine(QStringLiteral("牛乳を買う"), none);
    EXPECT_EQ(plain, (QuickInput::TaskLine{QStringLiteral("牛乳を買う"), std::nullopt, false}));
    EXPECT_EQ(QuickInput::dueLabel(plain), QStringLiteral("なし"));
}

TEST(QuickInput, PicksTheCalendarOfAName)
{
    const QList<CalInfo> cals{cal("a", "iCloud", "仕事"),
                              cal("b", "Google", "仕事"),
                              cal("c", "Google", "仕入れ"),
                              cal("d", "Google", "仕事2"),
                              cal("e", "Google", "祝日", false),
                              cal("f", "Google", "Family")};
    // Equal titles in two accounts cannot be told apart by typing more, so the message names the
    // accounts and points to the settings. 仕事2 is not counted, because exact titles are looked at
    // first.
    EXPECT_EQ(QuickInput::target(QStringLiteral("仕事"), cals).problem,
              QStringLiteral("「仕事」という名前のカレンダーが2つあります（iCloud、Google）。設定の「一般」の「予定の追"
                             "加先」で選択してください"));
    // No title equals 仕, so all four that begin with it compete and a longer name is asked for.
    EXPECT_EQ(QuickInput::target(QStringLiteral("仕"), cals).problem,
              QStringLiteral("「/"
                             "仕」に合うカレンダーが4つあります（仕事、仕事、仕入れ、仕事2）。カレンダーの名前をもう少"
                             "し長く入力してください"));
    // The title matches exactly, but the calendar is read-only and so does not qualify.
    EXPECT_EQ(QuickInput::target(QStringLiteral("祝日"), cals).problem,
              QStringLiteral("「/祝日」に合う、書き込めるカレンダーがありません"));
    EXPECT_EQ(QuickInput::target(QStringLiteral("仕入"), cals).calendar->id, QStringLiteral("c"));
    // Upper and lower case make no difference to the match.
    EXPECT_EQ(QuickInput::target(QStringLiteral("fam"), cals).calendar->id, QStringLiteral("f"));
    // The exact title wins over longer ones that begin with it.
    const QList<CalInfo> two{cal("a", "iCloud", "仕事"), cal("d", "iCloud", "仕事2"), cal("c", "iCloud", "仕入れ")};
    EXPECT_EQ(QuickInput::target(QStringLiteral("仕事"), two).calendar->id, QStringLiteral("a"));
    EXPECT_EQ(QuickInput::target(QStringLiteral("仕"), two).problem,
              QStringLiteral("「/"
                             "仕」に合うカレンダーが3つあります（仕事、仕事2、仕入れ）。カレンダーの名前をもう少し長く"
                             "入力してください"));
}

TEST(QuickInput, DescribesAParsedLine)
{
    const AppCalendar calendar;
    const Instant day = calendar.date(2026, 5, 12);
    struct Row {
        ParsedEvent parsed;
        const char* text;
    };
    // A last day is shown only when it differs from the first: 86'399'000 ms after midnight is
    // 23:59:59 of the same day. An empty title gets a placeholder, and without a start just the
    // title remains.
    const Row rows[] = {
        {{QStringLiteral("打ち合わせ"),
          calendar.date(2026, 5, 12, 15),
          calendar.date(2026, 5, 12, 16),
          false,
          {},
          true,
          true},
         "05/12（火） 15:00〜16:00　打ち合わせ"},
        {{QString(), day, day.addMs(86'399'000), true, {}, true, false}, "05/12（火） 終日　（名称未設定）"},
        {{QStringLiteral("出張"), day, calendar.date(2026, 5, 14, 23, 59, 59), true, {}, true, false},
         "05/12（火）〜05/14（木） 終日　出張"},
        {{QStringLiteral("メモ"), std::nullopt, std::nullopt, true, {}, false, false}, "メモ"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QuickInput::describe(r.parsed, calendar), QString::fromUtf8(r.text)) << r.text;
}

TEST(QuickInput, PreviewsTheDayAndMarksAnAssumedToday)
{
    const AppCalendar calendar;
    const Instant now = calendar.date(2025, 6, 11, 10);
    // The language is left to the parser's default.
    const auto preview = [&](const char* line) {
        return QuickInput::when(DateParser::parse(QString::fromUtf8(line), now, calendar), calendar, true);
    };
    // The line names no day, so today is marked as assumed; the lines below name theirs and get no
    // mark.
    EXPECT_EQ(preview("15時 会議"), QStringLiteral("06/11（水）（今日） 15:00〜16:00"));
    EXPECT_EQ(preview("明日 会議"), QStringLiteral("06/12（木） 終日"));
    EXPECT_EQ(preview("6/20〜6/22 出張"), QStringLiteral("06/20（金）〜06/22（日） 終日"));
    EXPECT_EQ(QuickInput::when(ParsedEvent{}, calendar, true), QStringLiteral("—"));
}
