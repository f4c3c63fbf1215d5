// What a stored component says reaches every occurrence the mirror gives: the ids and the repetition are held
// once per series and the rarer texts apart, so each occurrence must still show all of them, read with or
// without the components kept, and a changed occurrence shows its series' repetition.

#include "support/IcsSeries.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

const QString kCalendar = QStringLiteral("home");

// Two UIDs in three components. The rule of "weekly" gives 1, 8 and 15 June; the second component
// replaces the 8th through its RECURRENCE-ID and moves it from 09:00 to 11:00. "plain" is an
// all-day event with neither DTEND nor SUMMARY, so its end and title have to be supplied on
// reading.
const char* const kIcs = "BEGIN:VCALENDAR\n"
                         "BEGIN:VEVENT\nUID:weekly\nDTSTAMP:20260101T000000Z\nCREATED:20251231T120000Z\n"
                         "DTSTART:20260601T090000Z\nDTEND:20260601T100000Z\nRRULE:FREQ=WEEKLY;COUNT=3\n"
                         "SUMMARY:Standup\nLOCATION:Room 4\nDESCRIPTION:Agenda first\nURL:https://example.org/s\n"
                         "TRANSP:TRANSPARENT\n"
                         "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT15M\nDESCRIPTION:x\nEND:VALARM\n"
                         "END:VEVENT\n"
                         "BEGIN:VEVENT\nUID:weekly\nDTSTAMP:20260101T000000Z\nRECURRENCE-ID:20260608T090000Z\n"
                         "DTSTART:20260608T110000Z\nDTEND:20260608T120000Z\nSUMMARY:Standup moved\nEND:VEVENT\n"
                         "BEGIN:VEVENT\nUID:plain\nDTSTAMP:20260101T000000Z\n"
                         "DTSTART;VALUE=DATE:20260610\nEND:VEVENT\n"
                         "END:VCALENDAR\n";

} // namespace

TEST(SeriesFields, EveryOccurrenceShowsItsComponentsAndItsSeriesFields)
{
    const ZoneGuard zone("UTC");
    const AppCalendar cal;
    // The expectations are the same for both values, so dropping the components may not cost an
    // occurrence a field.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "with components" : "without components");
        const Eds::Snapshot snap =
            IcsSeries::snapshotOf(kCalendar, IcsSeries::read(QString::fromUtf8(kIcs), kCalendar, cal, keep));
        QList<EventInfo> events = Eds::Mirror::events(snap, cal.date(2026, 5, 1), cal.date(2026, 7, 1), {kCalendar});
        // No two of the expected starts are equal, so the start alone fixes the order: 1 June, 8
        // June 11:00, 10 June, 15 June.
        std::sort(
            events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
        // Three occurrences of the series and one plain event. It asserts because the indexes
        // below would otherwise run past the end of a shorter list.
        ASSERT_EQ(events.size(), 4);

        EventInfo first;
        first.eventID = QStringLiteral("home/weekly");
        first.title = QStringLiteral("Standup");
        first.start = cal.date(2026, 6, 1, 9, 0);
        first.end = cal.date(2026, 6, 1, 10, 0);
        first.location = QStringLiteral("Room 4");
        first.notes = QStringLiteral("Agenda first");
        first.calendarID = kCalendar;
        first.isRecurring = true;
        first.repeatChoice = RepeatChoice::Weekly;
        first.repeatFreq = RepeatFreq::Weekly;
        first.repeatEnd = RepeatEnd::after(3);
        // The sign of the trigger is kept: -PT15M, before the start, is -15.
        first.alarmMinutes = -15;
        // TRANSP:TRANSPARENT means that the event takes up no time.
        first.busy = false;
        first.url = QStringLiteral("https://example.org/s");
        first.created = cal.date(2025, 12, 31, 12, 0);
        first.externalID = QStringLiteral("weekly");
        EXPECT_EQ(events[0], first);

        // The changed occurrence: its own texts, the series' ids and repetition.
        EventInfo moved = first;
        moved.title = QStringLiteral("Standup moved");
        moved.start = cal.date(2026, 6, 8, 11, 0);
        moved.end = cal.date(2026, 6, 8, 12, 0);
        // The changed component has no LOCATION, DESCRIPTION, URL, VALARM or CREATED. These must
        // come out unset and not be filled in from the series' main component, whereas the
        // repetition copied from `first` stays.
        moved.location.reset();
        moved.notes.reset();
        moved.url.reset();
        moved.alarmMinutes.reset();
        // Without TRANSP iCalendar takes an event as OPAQUE, so this one is busy although its
        // series is not.
        moved.busy = true;
        moved.created.reset();
        EXPECT_EQ(events[1], moved);

        EventInfo plain;
        plain.eventID = QStringLiteral("home/plain");
        // The placeholder shown for a component without SUMMARY.
        plain.title = QStringLiteral("（名称未設定）");
        plain.start = cal.date(2026, 6, 10);
        // A DATE start without DTEND lasts one day, and the end is exclusive, hence the 11th.
        plain.end = cal.date(2026, 6, 11);
        plain.isAllDay = true;
        plain.calendarID = kCalendar;
        plain.externalID = QStringLiteral("plain");
        EXPECT_EQ(events[2], plain);

        // Third week of the rule, 14 days after the first. The change to the 8th must not leak
        // into it, so only the times differ from `first`.
        EventInfo third = first;
        third.start = cal.date(2026, 6, 15, 9, 0);
        third.end = cal.date(2026, 6, 15, 10, 0);
        EXPECT_EQ(events[3], third);
    }
}

// Converts libical times to StoredTime and back and compares them field by field, so a part lost
// or normalised on the way shows up.
TEST(SeriesFields, AStoredTimeGivesBackEveryPartOfTheTime)
{
    icaltimetype zoned = icaltime_from_string("20261101T013059");
    // Clocks in New York go back on 1 November 2026, so 01:30:59 happens twice that night. Only
    // is_daylight tells the two apart, which is why it has to survive along with the zone.
    zoned.zone = icaltimezone_get_builtin_timezone("America/New_York");
    zoned.is_daylight = 1;
    // Covers the null time, a bare date, a floating time, a UTC time and a zoned one. 2026 has no
    // 29 February and 60 is a leap second: both must come back as they are, not rolled over to the
    // next day or minute.
    const icaltimetype rows[] = {
        icaltime_null_time(),
        icaltime_from_string("20260229"),
        icaltime_from_string("99991231T235960"),
        icaltime_from_string("20260601T090000Z"),
        zoned,
    };
    for (const icaltimetype& t : rows) {
        SCOPED_TRACE(icaltime_as_ical_string(t));
        const icaltimetype back = Eds::StoredTime(t);
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second),
                  std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second));
        // The zones are compared as pointers, so a different zone object of the same name would
        // not pass.
        EXPECT_EQ(std::tie(back.is_date, back.is_daylight, back.zone), std::tie(t.is_date, t.is_daylight, t.zone));
    }
}
