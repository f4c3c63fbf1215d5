/*
 * Checks the translation between libical's recurrence rules, alarms and event properties and the
 * simpler choices held by an EventDraft, in both directions. Reading tests parse iCalendar text
 * and compare the resulting choice; writing tests build a rule, or apply a draft to a parsed
 * event, and inspect what libical then holds. Most tests are tables whose rows run through one
 * loop, with a row label streamed into the assertions so a failure can be traced. Tests that
 * depend on local time declare a ZoneGuard before the AppCalendar, so the calendar is built while
 * the chosen zone is in force.
 */
#include "events/eds/IcalChoices.h"

#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lets a unique_ptr own a parsed component tree. Freeing the root also frees its properties and
// subcomponents, so pointers obtained from inside the tree must not outlive it or be freed
// separately.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icalrecurrencetype parseRule(const char* text)
{
    return icalrecurrencetype_from_string(text);
}

Component parse(const char* text)
{
    return Component(icalparser_parse_string(text));
}

int count(icalcomponent* c, icalproperty_kind kind)
{
    return icalcomponent_count_properties(c, kind);
}

// Returns borrowed pointers in document order; they stay valid only while the parent keeps those
// alarms. The walk uses the iterator stored inside the component itself, so nothing in the loop
// may start another component walk on the same parent.
std::vector<icalcomponent*> alarmsOf(icalcomponent* c)
{
    std::vector<icalcomponent*> out;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
        out.push_back(a);
    return out;
}

// 01:00 to 02:00 UTC is 10:00 to 11:00 in Tokyo, the same hour the drafts below use. It carries no
// rule, alarm, TRANSP or URL, so whatever a test counts afterwards was written by applyExtras.
const char* kTimed = "BEGIN:VEVENT\r\nUID:x@test\r\nDTSTART:20261005T010000Z\r\nDTEND:20261005T020000Z\r\n"
                     "SUMMARY:会議\r\nEND:VEVENT\r\n";

// Starts with one RRULE, one EXDATE, one URL, two alarms and no TRANSP. The expected counts in the
// applyExtras table are measured against these.
const char* kRepeatingWithExtras =
    "BEGIN:VEVENT\r\nUID:y@test\r\nDTSTART:20261005T010000Z\r\nDTEND:20261005T020000Z\r\nSUMMARY:会議\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:20261012T010000Z\r\nURL:https://example.com/a\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nDESCRIPTION:a\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT20M\r\nDESCRIPTION:b\r\nEND:VALARM\r\nEND:VEVENT\r\n";

} // namespace

TEST(IcalChoices, FrequencyRoundTripAndOthersAsYearly)
{
    for (RepeatFreq f : RepeatFreqs::allCases())
        EXPECT_EQ(IcalChoices::freq(IcalChoices::frequency(f)), f);
    // A frequency with no RepeatFreq counterpart falls back to Yearly, so this result alone cannot
    // tell a yearly rule from an unsupported one. The hourly row in the next test shows that read
    // reports such a rule as Custom instead.
    EXPECT_EQ(IcalChoices::freq(ICAL_HOURLY_RECURRENCE), RepeatFreq::Yearly);
}

TEST(IcalChoices, ReadsRulesAsMenuChoices)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    // One row gives the RRULE values of an event and the choice, frequency and interval expected
    // from them. Rows expecting None or Custom also expect Weekly and 1, whatever the rule said:
    // FREQ=MONTHLY;INTERVAL=2 with BYSETPOS reads as Weekly, 1, not Monthly, 2.
    struct Case {
        std::vector<const char*> rules;
        RepeatChoice choice;
        RepeatFreq freq;
        int interval;
    };
    // A single BYDAY or BYMONTHDAY value still fits a plain choice, while two values make the rule
    // Custom. An interval of 2 on a weekly rule has its own choice, Biweekly; other intervals
    // above 1 become Every, as with monthly 3 or yearly 2. Two rules on one event are Custom even
    // when each would be simple alone.
    const Case cases[] = {
        {{}, RepeatChoice::None, RepeatFreq::Weekly, 1},
        {{"FREQ=DAILY"}, RepeatChoice::Daily, RepeatFreq::Daily, 1},
        {{"FREQ=WEEKLY;INTERVAL=2;BYDAY=TU"}, RepeatChoice::Biweekly, RepeatFreq::Weekly, 2},
        {{"FREQ=WEEKLY;BYDAY=TU,TH"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=MONTHLY;INTERVAL=3"}, RepeatChoice::Every, RepeatFreq::Monthly, 3},
        {{"FREQ=MONTHLY;BYMONTHDAY=15"}, RepeatChoice::Monthly, RepeatFreq::Monthly, 1},
        {{"FREQ=MONTHLY;BYMONTHDAY=1,15"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=MONTHLY;INTERVAL=2;BYDAY=MO;BYSETPOS=-1"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=YEARLY;BYMONTH=3"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=YEARLY;BYWEEKNO=20"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=YEARLY;BYYEARDAY=100"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=DAILY;BYHOUR=9,17"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=HOURLY;INTERVAL=4"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
        {{"FREQ=YEARLY;INTERVAL=2"}, RepeatChoice::Every, RepeatFreq::Yearly, 2},
        {{"FREQ=DAILY", "FREQ=WEEKLY"}, RepeatChoice::Custom, RepeatFreq::Weekly, 1},
    };
    for (const Case& c : cases) {
        std::vector<icalrecurrencetype> rules;
        for (const char* r : c.rules)
            rules.push_back(parseRule(r));
        const auto read = IcalChoices::read(rules, cal);
        // The None row has no rules, and calling front() on an empty vector is undefined, hence
        // the substitute label.
        const char* first = c.rules.empty() ? "(none)" : c.rules.front();
        EXPECT_EQ(read.choice, c.choice) << first;
        EXPECT_EQ(read.freq, c.freq) << first;
        EXPECT_EQ(read.interval, c.interval) << first;
        if (c.choice == RepeatChoice::Custom || c.choice == RepeatChoice::None) {
            EXPECT_EQ(read.end, RepeatEnd::never()) << first;
        }
    }
}

// Covers the forms an end can take. 14:59:59 UTC is 23:59:59 in Tokyo (UTC+9), a date without a
// time becomes local midnight at the start of that day, and a time without a Z is taken as local
// time in the calendar's zone.
TEST(IcalChoices, ReadsEnds)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    EXPECT_EQ(IcalChoices::end(parseRule("FREQ=DAILY;COUNT=4"), cal), RepeatEnd::after(4));
    EXPECT_EQ(IcalChoices::end(parseRule("FREQ=DAILY"), cal), RepeatEnd::never());
    EXPECT_EQ(IcalChoices::end(parseRule("FREQ=DAILY;UNTIL=20261031T145959Z"), cal),
              RepeatEnd::upTo(cal.date(2026, 10, 31, 23, 59, 59)));
    EXPECT_EQ(IcalChoices::end(parseRule("FREQ=DAILY;UNTIL=20261031"), cal), RepeatEnd::upTo(cal.date(2026, 10, 31)));
    EXPECT_EQ(IcalChoices::end(parseRule("FREQ=DAILY;UNTIL=20261031T120000"), cal),
              RepeatEnd::upTo(cal.date(2026, 10, 31, 12)));
}

TEST(IcalChoices, WritesEnds)
{
    struct Case {
        const char* zone;
        int day;
        int hour;
        const char* until;
    };
    // 2026-11-01 is the day New York leaves summer time: its day is 25 hours long, and its last second is
    // still 23:59:59 local (04:59:59 UTC the next day), not start + 86,399 s (03:59:59 UTC).
    const Case cases[] = {
        {"Asia/Tokyo", 31, 0, "20261031T145959Z"},
        {"Asia/Tokyo", 31, 17, "20261031T145959Z"},
        {"America/New_York", 1, 12, "20261102T045959Z"},
        {"America/New_York", 31, 23, "20261101T035959Z"},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        const AppCalendar cal;
        // The table stores only the day: 1 stands for 1 November and 31 for 31 October.
        const int month = c.day == 1 ? 11 : 10;
        // The end is given at half past some hour, yet the expected UNTIL is the last second of
        // that local day. For 31 October at 23:30 in New York, still on summer time (UTC-4),
        // 23:59:59 local is 03:59:59 UTC on 1 November.
        const auto r = IcalChoices::rule(
            RepeatChoice::Daily, RepeatFreq::Weekly, 1, RepeatEnd::upTo(cal.date(2026, month, c.day, c.hour, 30)), cal);
        ASSERT_TRUE(r);
        EXPECT_STREQ(icaltime_as_ical_string(r->until), c.until) << c.zone << " " << c.day;
        // iCalendar forbids COUNT and UNTIL in the same rule, so a rule ending on a date must
        // leave the count at 0.
        EXPECT_EQ(r->count, 0);
    }
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    icalrecurrencetype r;
    // A local icalrecurrencetype starts with indeterminate fields; clearing it gives the count and
    // UNTIL defined starting values.
    icalrecurrencetype_clear(&r);
    // From here one rule is reused on purpose, so each call must also remove what the previous one
    // left. A count of 0 is raised to 1, because 0 in this field means no limit.
    IcalChoices::setEnd(r, RepeatEnd::after(0), cal);
    EXPECT_EQ(r.count, 1);
    IcalChoices::setEnd(r, RepeatEnd::after(7), cal);
    EXPECT_EQ(r.count, 7);
    // The final true asks for a date-only UNTIL, so 18:00 is dropped and no UTC conversion
    // appears. The count of 7 set just before has to return to 0.
    IcalChoices::setEnd(r, RepeatEnd::upTo(cal.date(2026, 10, 31, 18)), cal, true);
    EXPECT_EQ(r.count, 0);
    EXPECT_STREQ(icaltime_as_ical_string(r.until), "20261031");
    IcalChoices::setEnd(r, RepeatEnd::never(), cal);
    EXPECT_TRUE(icaltime_is_null_time(r.until));
    EXPECT_EQ(r.count, 0);
}

TEST(IcalChoices, WritesRulesOfChoices)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    // None and Custom yield no rule at all, even with a frequency and interval supplied. A caller
    // must therefore test the result before dereferencing it.
    EXPECT_FALSE(IcalChoices::rule(RepeatChoice::None, RepeatFreq::Daily, 3, {}, cal));
    EXPECT_FALSE(IcalChoices::rule(RepeatChoice::Custom, RepeatFreq::Daily, 3, {}, cal));
    // Named choices fix their own frequency and interval: the Daily and 5 passed here are ignored
    // in favour of weekly and 2. Only Every takes them from the arguments, and it raises an
    // interval of 0 to 1.
    const auto biweekly = IcalChoices::rule(RepeatChoice::Biweekly, RepeatFreq::Daily, 5, {}, cal);
    ASSERT_TRUE(biweekly);
    EXPECT_EQ(biweekly->freq, ICAL_WEEKLY_RECURRENCE);
    EXPECT_EQ(biweekly->interval, 2);
    const auto every = IcalChoices::rule(RepeatChoice::Every, RepeatFreq::Monthly, 0, RepeatEnd::after(3), cal);
    ASSERT_TRUE(every);
    EXPECT_EQ(every->freq, ICAL_MONTHLY_RECURRENCE);
    EXPECT_EQ(every->interval, 1);
    EXPECT_EQ(every->count, 3);
}

TEST(IcalChoices, ReadsAlarms)
{
    struct Case {
        std::vector<const char*> triggers;
        // Minutes relative to the start, negative meaning before it. An empty optional means no
        // alarm, whereas AlarmChoice::keep marks alarms that one number cannot express: several of
        // them, an absolute time, or an offset from the end.
        std::optional<int> minutes;
    };
    // Seconds round to the nearest minute with halves going away from zero: 5370 s is 89.5 minutes
    // and reads as -90, 5340 s is exactly 89, and 30 s on either side of the start reads as 1 or
    // -1, not 0.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"TRIGGER:-PT5370S"}, -90},
        {{"TRIGGER:-PT5340S"}, -89},
        {{"TRIGGER:PT30S"}, 1},
        {{"TRIGGER:-PT30S"}, -1},
        {{"TRIGGER:PT0S"}, 0},
        {{"TRIGGER:-P1D"}, -1440},
        {{"TRIGGER:-PT10M", "TRIGGER:-PT5M"}, AlarmChoice::keep},
        {{"TRIGGER;VALUE=DATE-TIME:20261005T000000Z"}, AlarmChoice::keep},
        {{"TRIGGER;RELATED=END:-PT5M"}, AlarmChoice::keep},
    };
    for (const Case& c : cases) {
        // Owns the parsed alarms while the second vector holds raw pointers to them. Growth of
        // this vector moves the unique_ptrs but not the components, so the pointers collected
        // earlier stay valid.
        std::vector<Component> owned;
        std::vector<icalcomponent*> alarms;
        for (const char* t : c.triggers) {
            const QByteArray text = QByteArray("BEGIN:VALARM\r\nACTION:DISPLAY\r\n") + t + "\r\nEND:VALARM\r\n";
            owned.push_back(parse(text.constData()));
            ASSERT_TRUE(owned.back());
            alarms.push_back(owned.back().get());
        }
        EXPECT_EQ(IcalChoices::readAlarms(alarms), c.minutes) << (c.triggers.empty() ? "" : c.triggers.front());
    }
}

TEST(IcalChoices, ApplyExtrasWritesOnlyWhatChanged)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    const Instant start = cal.date(2026, 10, 5, 10);
    EventDraft plain(QStringLiteral("会議"), start, start.addSecs(3600), false, QStringLiteral("c"));

    // setUp edits a fresh copy of the plain draft and may fill the previous state; leaving that
    // empty stands for a new event. wroteRecurrence is the expected return value of applyExtras,
    // and the integers are property and alarm counts after the call.
    struct Case {
        const char* name;
        const char* ics;
        std::function<void(EventDraft& draft, std::optional<EventDraft>& before)> setUp;
        bool wroteRecurrence;
        int rrules, exdates, alarms, transp, urls;
    };
    const Case cases[] = {
        {"keep and custom change nothing",
         kRepeatingWithExtras,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             d.repeatChoice = RepeatChoice::Custom;
             d.alarmMinutes = AlarmChoice::keep;
             d.url = QStringLiteral("https://example.com/a");
             // With both states equal, the existing rule, exception date, alarms and link must
             // survive untouched, and the return value is false.
             b = d;
         },
         false,
         1,
         1,
         2,
         0,
         1},
        {"new plain event writes nothing",
         kTimed,
         [&](EventDraft&, std::optional<EventDraft>&) {},
         false,
         0,
         0,
         0,
         0,
         0},
        {"new event with everything",
         kTimed,
         [&](EventDraft& d, std::optional<EventDraft>&) {
             d.repeatChoice = RepeatChoice::Weekly;
             d.alarmMinutes = -10;
             d.busy = false;
             d.url = QStringLiteral(" https://example.com/b\t");
         },
         true,
         1,
         0,
         1,
         1,
         1},
        {"switching to none removes the rules",
         kRepeatingWithExtras,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             d.url = QStringLiteral("https://example.com/a");
             d.alarmMinutes = AlarmChoice::keep;
             // Copying first and then editing makes the repeat choice the sole difference. The
             // exception date goes along with the rule, while the two alarms stay because keep is
             // set on both sides.
             b = d;
             b->repeatChoice = RepeatChoice::Custom;
             d.repeatChoice = RepeatChoice::None;
         },
         true,
         0,
         0,
         2,
         0,
         1},
        {"a link of only spaces removes the link",
         kRepeatingWithExtras,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             d.repeatChoice = RepeatChoice::Custom;
             d.alarmMinutes = AlarmChoice::keep;
             b = d;
             b->url = QStringLiteral("https://example.com/a");
             // Whitespace alone counts as an empty link, so the URL count drops from 1 to 0. The
             // return value stays false because it reports recurrence changes only.
             d.url = QStringLiteral("   ");
         },
         false,
         1,
         1,
         2,
         0,
         0},
        {"no alarm removes the alarms",
         kRepeatingWithExtras,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             d.repeatChoice = RepeatChoice::Custom;
             d.url = QStringLiteral("https://example.com/a");
             b = d;
             b->alarmMinutes = AlarmChoice::keep;
             // An empty optional replaces keep, which turns "leave them alone" into "have none",
             // so both alarms are removed.
             d.alarmMinutes.reset();
         },
         false,
         1,
         1,
         0,
         0,
         1},
        {"a new alarm replaces the old ones",
         kRepeatingWithExtras,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             d.repeatChoice = RepeatChoice::Custom;
             d.url = QStringLiteral("https://example.com/a");
             b = d;
             b->alarmMinutes = AlarmChoice::keep;
             // A concrete number replaces the whole set: two alarms become one instead of three.
             d.alarmMinutes = -15;
         },
         false,
         1,
         1,
         1,
         0,
         1},
        {"a changed busy flag writes availability",
         kTimed,
         [&](EventDraft& d, std::optional<EventDraft>& b) {
             b = d;
             // The event had no TRANSP before; the change from busy is what causes one to be
             // written.
             d.busy = false;
         },
         false,
         0,
         0,
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        // Each row parses its own event because applyExtras modifies the component in place.
        Component ev = parse(c.ics);
        ASSERT_TRUE(ev) << c.name;
        EventDraft draft = plain;
        std::optional<EventDraft> before;
        c.setUp(draft, before);
        EXPECT_EQ(IcalChoices::applyExtras(ev.get(), draft, before, cal), c.wroteRecurrence) << c.name;
        EXPECT_EQ(count(ev.get(), ICAL_RRULE_PROPERTY), c.rrules) << c.name;
        EXPECT_EQ(count(ev.get(), ICAL_EXDATE_PROPERTY), c.exdates) << c.name;
        EXPECT_EQ(int(alarmsOf(ev.get()).size()), c.alarms) << c.name;
        EXPECT_EQ(count(ev.get(), ICAL_TRANSP_PROPERTY), c.transp) << c.name;
        EXPECT_EQ(count(ev.get(), ICAL_URL_PROPERTY), c.urls) << c.name;
    }
}

// Writes a full draft and reads it back through the same class, so a value that is stored but not
// readable would fail here. The link must also lose its surrounding spaces.
TEST(IcalChoices, ApplyExtrasWritesReadableValues)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar cal;
    Component ev = parse(kTimed);
    EventDraft d(QStringLiteral("会議"), cal.date(2026, 10, 5, 10), cal.date(2026, 10, 5, 11), false, {});
    d.repeatChoice = RepeatChoice::Every;
    d.repeatFreq = RepeatFreq::Monthly;
    d.repeatInterval = 3;
    d.repeatEnd = RepeatEnd::after(4);
    d.alarmMinutes = -90;
    d.busy = false;
    d.url = QStringLiteral("  https://example.com/x?q=1  ");
    EXPECT_TRUE(IcalChoices::applyExtras(ev.get(), d, std::nullopt, cal));

    const auto read = IcalChoices::read(
        {icalproperty_get_rrule(icalcomponent_get_first_property(ev.get(), ICAL_RRULE_PROPERTY))}, cal);
    EXPECT_EQ(read.choice, RepeatChoice::Every);
    EXPECT_EQ(read.freq, RepeatFreq::Monthly);
    EXPECT_EQ(read.interval, 3);
    EXPECT_EQ(read.end, RepeatEnd::after(4));
    EXPECT_EQ(IcalChoices::readAlarms(alarmsOf(ev.get())), -90);
    EXPECT_EQ(icalproperty_get_transp(icalcomponent_get_first_property(ev.get(), ICAL_TRANSP_PROPERTY)),
              ICAL_TRANSP_TRANSPARENT);
    EXPECT_STREQ(icalproperty_get_url(icalcomponent_get_first_property(ev.get(), ICAL_URL_PROPERTY)),
                 "https://example.com/x?q=1");

    // Not busy on a calendar that cannot say free: nothing is written.
    Component other = parse(kTimed);
    EventDraft free = d;
    free.repeatChoice = RepeatChoice::None;
    // Unlike the spaces around the earlier link, the one inside this link cannot be trimmed away.
    free.url = QStringLiteral("https://example.com/x y");
    IcalChoices::applyExtras(other.get(), free, std::nullopt, cal, {true, false});
    EXPECT_EQ(count(other.get(), ICAL_TRANSP_PROPERTY), 0);
    // A link that does not parse is no link.
    EXPECT_EQ(count(other.get(), ICAL_URL_PROPERTY), 0);
}

TEST(IcalChoices, AllDaySeriesEndsOnADate)
{
    ZoneGuard zone("America/New_York");
    const AppCalendar cal;
    Component ev = parse("BEGIN:VEVENT\r\nUID:z@test\r\nDTSTART;VALUE=DATE:20261001\r\n"
                         "DTEND;VALUE=DATE:20261002\r\nEND:VEVENT\r\n");
    EventDraft d(QStringLiteral("休み"), cal.date(2026, 10, 1), cal.date(2026, 10, 2), true, {});
    d.repeatChoice = RepeatChoice::Daily;
    // The 15:00 must vanish: for an all-day event UNTIL is a plain date, matching the date-valued
    // DTSTART as iCalendar requires. Written the way timed events are, the end of 31 October in
    // New York would become 03:59:59 UTC on 1 November.
    d.repeatEnd = RepeatEnd::upTo(cal.date(2026, 10, 31, 15));
    EXPECT_TRUE(IcalChoices::applyExtras(ev.get(), d, std::nullopt, cal));
    const icalrecurrencetype r =
        icalproperty_get_rrule(icalcomponent_get_first_property(ev.get(), ICAL_RRULE_PROPERTY));
    EXPECT_STREQ(icaltime_as_ical_string(r.until), "20261031");
}
