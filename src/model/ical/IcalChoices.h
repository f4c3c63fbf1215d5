#pragma once

// The repeat and alarm vocabulary read from and written to libical's recurrence rules and alarms. Only the
// system-store source uses these; everything else sees RepeatChoice, RepeatEnd and alarm minutes.

#include "model/AlarmChoice.h"
#include "model/AppCalendar.h"
#include "model/EventDraft.h"
#include "model/RepeatChoice.h"
#include "model/RepeatEnd.h"

#include <libical/ical.h>

#include <optional>
#include <vector>

namespace IcalChoices {

/// libical frequency of a RepeatFreq (DAILY, WEEKLY, MONTHLY, YEARLY).
icalrecurrencetype_frequency frequency(RepeatFreq f);
/// RepeatFreq of a libical frequency: daily, weekly, monthly as they are, every other value yearly.
RepeatFreq freq(icalrecurrencetype_frequency f);

/// Writes the end of `end` into `rule` (COUNT max(n, 1), UNTIL the last second of the day in `calendar`'s
/// zone, or neither).
void setEnd(icalrecurrencetype& rule, const RepeatEnd& end, const AppCalendar& calendar);
/// The end a rule states: UNTIL → until, COUNT → count, neither → never.
RepeatEnd end(const icalrecurrencetype& rule);

struct ReadRepeat {
    RepeatChoice choice = RepeatChoice::None;
    RepeatFreq freq = RepeatFreq::Weekly;
    int interval = 1;
    RepeatEnd end;
};
/// The menu's reading of an event's recurrence rules (none, several, or one that the menu cannot express).
ReadRepeat read(const std::vector<icalrecurrencetype>& rules);
/// The rule a choice writes; none for none and custom.
std::optional<icalrecurrencetype> rule(RepeatChoice choice,
                                       RepeatFreq freq,
                                       int interval,
                                       const RepeatEnd& end,
                                       const AppCalendar& calendar);

/// The alarm minutes of an event's VALARM components: none, keep (several, or one at a fixed date), or the
/// relative trigger rounded to whole minutes, halves away from zero.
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
