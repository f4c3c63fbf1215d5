/*
 * Pins the small value types that surround an event: its occurrence id, the draft made from it,
 * calendar identity, notes and errors shown to the user, and the parsing and formatting of alarms,
 * colours and view modes. The tests need no event source; they build values by hand and compare
 * equality or exact texts.
 */
#include "core/Color.h"
#include "core/ViewMode.h"
#include "events/AlarmChoice.h"
#include "events/CalInfo.h"
#include "events/DeletedEvent.h"
#include "events/EventDraft.h"
#include "events/SourceError.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-hour event. Id, title and calendar are fixed, so two results differ only in their
// times and the recurring flag.
EventInfo event(double startSecs, bool recurring = false)
{
    EventInfo e;
    e.eventID = QStringLiteral("E1");
    e.title = QStringLiteral("会議");
    e.start = Instant::fromSecs(startSecs);
    e.end = e.start.addSecs(3600);
    e.calendarID = QStringLiteral("cal");
    e.isRecurring = recurring;
    return e;
}

} // namespace

TEST(EventInfo, OccurrenceIdTruncatesSecondsTowardZero)
{
    EXPECT_EQ(event(1767225600.9).id(), QStringLiteral("E1@1767225600"));
    // Flooring would give -2 here; the id drops the fraction and gives -1.
    EXPECT_EQ(event(-1.5).id(), QStringLiteral("E1@-1"));
    EXPECT_EQ(event(0).id(), QStringLiteral("E1@0"));
    // Occurrences of a series share the eventID, so the start seconds are what keeps their ids
    // apart.
    EXPECT_NE(event(100).id(), event(200).id());
    EXPECT_EQ(event(100).eventID, event(200).eventID);
}

TEST(EventDraft, EqualityAndDefaults)
{
    const EventInfo e = event(1000);
    EventDraft fromEvent(e);
    EventDraft plain(e.title, e.start, e.end, false, e.calendarID);
    EXPECT_EQ(fromEvent, plain) << "absent texts become empty, so an unchanged save writes nothing";
    EventDraft withGoogle = plain;
    // Extras that are present but hold only defaults still differ from no extras at all.
    withGoogle.google = GoogleExtras{};
    EXPECT_NE(withGoogle, plain);
    EXPECT_EQ(withGoogle.withoutGoogle(), plain);

    EventDraft every = plain;
    every.repeatChoice = RepeatChoice::Every;
    every.repeatInterval = 3;
    // The frequency was not set, so the label also shows that a draft defaults to weeks.
    EXPECT_EQ(every.repeatLabel(), QStringLiteral("3 週間ごと"));
    EventDraft everyMonthly = every;
    everyMonthly.repeatFreq = RepeatFreq::Monthly;
    EXPECT_FALSE(every.sameRepeat(everyMonthly));
    EventDraft counted = every;
    counted.repeatEnd = RepeatEnd::after(3);
    EXPECT_FALSE(every.sameRepeat(counted));
    // With Custom the repeat end is left out of the comparison, whereas with Every a different end
    // or frequency makes the repeats differ.
    EventDraft custom = plain;
    custom.repeatChoice = RepeatChoice::Custom;
    EventDraft custom2 = custom;
    custom2.repeatEnd = RepeatEnd::after(2);
    EXPECT_TRUE(custom.sameRepeat(custom2));
}

TEST(CalInfo, ColourIsPartOfEquality)
{
    CalInfo a{QStringLiteral("id"), {QStringLiteral("acc"), QStringLiteral("仕事")}, Color::rgb(1, 0, 0), true};
    CalInfo b = a;
    b.color = Color::rgb(0, 1, 0);
    EXPECT_NE(a, b);
    // The key is the source, the control character U+001F and then the calendar's name.
    EXPECT_EQ(a.ref.key(), QStringLiteral("acc") + QChar(0x1F) + QStringLiteral("仕事"));
}

TEST(DeletedEvent, RestoreNotes)
{
    DeletedEvent single(event(0), EditSpan::ThisEvent);
    EXPECT_FALSE(single.restoreNote());
    EXPECT_FALSE(single.rules);
    EXPECT_FALSE(single.seriesRemains);
    DeletedEvent occurrence(event(0, true), EditSpan::ThisEvent);
    EXPECT_EQ(occurrence.restoreNote(), QStringLiteral("繰り返しの外の、1回だけの予定として復元しました"));
    // Only one note is given, and the one about attendees takes precedence over the one about the
    // lost series.
    occurrence.hadAttendees = true;
    EXPECT_EQ(occurrence.restoreNote(), QStringLiteral("出席者・招待は戻りません"));
    EXPECT_FALSE(DeletedEvent(event(0, true), EditSpan::FutureEvents).restoreNote());
    // Even default-made values get different tokens.
    EXPECT_NE(DeletedEvent().token, DeletedEvent().token);
}

TEST(SourceError, Texts)
{
    EXPECT_EQ(SourceError::notWritable(QStringLiteral("日本の祝日")).text(),
              QStringLiteral("「日本の祝日」は書き込めないカレンダーです"));
    EXPECT_EQ(SourceError::calendarNotFound().text(), QStringLiteral("追加先のカレンダーが見つかりません"));
    EXPECT_EQ(SourceError::eventNotFound().text(),
              QStringLiteral("予定が見つかりません（ほかで削除されたか、移動された可能性があります）"));
    EXPECT_EQ(SourceError::endBeforeStart().kind(), SourceError::Kind::EndBeforeStart);
}

TEST(AlarmChoice, Labels)
{
    struct Case {
        std::optional<int> minutes;
        bool allDay;
        const char* label;
    };
    // Timed events use the largest unit that divides evenly: -120 becomes 2 hours, but -90 stays
    // in minutes. All-day offsets count from midnight of the event's day: -960 is 1440 - 960 = 480
    // minutes into the day before, so 8:00, and -3360 is three days back plus 960 minutes, so
    // 16:00.
    const Case cases[] = {
        {-120, false, "2時間前"},
        {-90, false, "90分前"},
        {-2880, false, "2日前"},
        {10, false, "10分後"},
        {0, false, "予定の時刻"},
        {std::nullopt, false, "なし"},
        {480, true, "当日 8:00"},
        {-960, true, "前日 8:00"},
        {-3360, true, "3日前 16:00"},
        {1980, true, "1日後 9:00"},
        {0, true, "当日 0:00"},
        {540, true, "当日 9:00"},
        {AlarmChoice::keep, false, "そのまま（細かい設定）"},
        {std::nullopt, true, "なし"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AlarmChoice::label(c.minutes, c.allDay), QString::fromUtf8(c.label));
    }
}

TEST(Color, HexTexts)
{
    // A leading space and a trailing no-break space are trimmed and lower case is accepted, but
    // the line break further down is not trimmed and makes the text invalid.
    const auto red = Color::fromHex(QStringLiteral(" #d50000\u00A0"));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->hexString(), QStringLiteral("#D50000"));
    EXPECT_EQ(Color::fromHex(QStringLiteral("D50000"))->hexString(), QStringLiteral("#D50000"));
    EXPECT_FALSE(Color::fromHex(QStringLiteral("#D5000")));
    EXPECT_FALSE(Color::fromHex(QStringLiteral("##D50000")));
    EXPECT_FALSE(Color::fromHex(QStringLiteral("#D50000\n")));
    EXPECT_FALSE(Color::fromHex(QStringLiteral("#D5000G")));
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color::rgb(1.0, 0.5, 0.0).hexString(), QStringLiteral("#FF8000"));
    // A colour that cannot be converted is written as a fixed mid grey; its own components would
    // have given #4D4D4D.
    Color odd = Color::rgb(0.3, 0.3, 0.3);
    odd.convertible = false;
    EXPECT_EQ(odd.hexString(), QStringLiteral("#808080"));
}

TEST(ViewMode, RawValuesAreCaseSensitive)
{
    EXPECT_EQ(ViewModes::fromRaw(QStringLiteral("week")), ViewMode::Week);
    EXPECT_FALSE(ViewModes::fromRaw(QStringLiteral("Week")));
    EXPECT_EQ(ViewModes::keyHint(ViewMode::List), QStringLiteral("Ctrl+6"));
    EXPECT_TRUE(ViewModes::isGrid(ViewMode::Quarter));
    EXPECT_FALSE(ViewModes::isGrid(ViewMode::Year));
}
