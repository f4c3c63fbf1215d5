#pragma once

// The repeat and alarm vocabulary read from and written to libical's recurrence rules and alarms. Only the
// system-store source uses these; everything else sees RepeatChoice, RepeatEnd and alarm minutes.

#include "core/AppCalendar.h"
#include "events/AlarmChoice.h"
#include "events/EventDraft.h"
#include "events/RepeatChoice.h"
#include "events/RepeatEnd.h"

#include <libical/ical.h>

#include <optional>
#include <vector>

namespace IcalChoices {

/// libical frequency of a RepeatFreq (DAILY, WEEKLY, MONTHLY, YEARLY).
icalrecurrencetype_frequency frequency(RepeatFreq f);
/// RepeatFreq of a libical frequency: daily, weekly, monthly as they are, every other value yearly.
RepeatFreq freq(icalrecurrencetype_frequency f);

/// Writes the end of `end` into `rule` (COUNT max(n, 1), UNTIL the last second of the day in `calendar`'s
/// zone, or neither). With `dateOnly` (a series of all-day events) UNTIL is that day as a DATE value, which is
/// what a series with a DATE start needs.
void setEnd(icalrecurrencetype& rule, const RepeatEnd& end, const AppCalendar& calendar, bool dateOnly = false);
/// The end a rule states: UNTIL → until, COUNT → count, neither → never. A DATE or floating UNTIL is read in
/// `calendar`'s zone.
RepeatEnd end(const icalrecurrencetype& rule, const AppCalendar& calendar);

struct ReadRepeat {
    RepeatChoice choice = RepeatChoice::None;
    RepeatFreq freq = RepeatFreq::Weekly;
    int interval = 1;
    RepeatEnd end;
};
/// The menu's reading of an event's recurrence rules (none, several, or one that the menu cannot express).
/// Rules by the hour, minute or second, or with BYHOUR, BYMINUTE or BYSECOND, read as custom too: the menu
/// cannot write them back, and reading them as another frequency would rewrite them wrongly.
ReadRepeat read(const std::vector<icalrecurrencetype>& rules, const AppCalendar& calendar);
/// The rule a choice writes; none for none and custom.
std::optional<icalrecurrencetype>
rule(RepeatChoice choice, RepeatFreq freq, int interval, const RepeatEnd& end, const AppCalendar& calendar);

/// The alarm minutes of an event's VALARM components: none, keep (several, one at a fixed date, or one
/// relative to the end), or the relative trigger rounded to whole minutes, halves away from zero.
std::optional<int> readAlarms(const std::vector<icalcomponent*>& alarms);

/// What the event's calendar accepts for availability (TRANSP).
struct Availability {
    bool supportsBusy = true;
    bool supportsFree = true;
};

/// Writes a draft's recurrence, alarm, availability and link onto a VEVENT, each only when it differs from
/// `before` (the draft of the event as last read; none for a new event). Returns whether the recurrence was
/// written, in which case the store saves the change for the whole following series.
bool applyExtras(icalcomponent* vevent,
                 const EventDraft& draft,
                 const std::optional<EventDraft>& before,
                 const AppCalendar& calendar,
                 Availability availability = {});

} // namespace IcalChoices
