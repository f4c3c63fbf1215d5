#pragma once

#include "core/AppCalendar.h"
#include "events/DeletedEvent.h"
#include "events/EditSpan.h"
#include "events/EventDraft.h"
#include "events/ParsedEvent.h"
#include "events/eds/EdsMirror.h"
#include "events/eds/SeriesPlan.h"

#include <functional>

namespace Eds {

/// An occurrence as found in a calendar: the series it belongs to, read fresh, and the occurrence itself.
struct Located {
    QString calendarID;
    QString uid;
    std::shared_ptr<const Series> series;
    Occurrence occ;
};

/// What an edit must write: values in, values out, no store. "This and following" edits cut the series before
/// the occurrence and carry the rest on under a new UID; a move between calendars creates in the target and
/// removes from the source (the store has no move); a removal keeps what a restore needs to put it back.
///
/// Checks that need the store (the occurrence exists, the calendars are writable) come before planning.
class SeriesPlanner {
public:
    explicit SeriesPlanner(const AppCalendar& local, std::function<QString()> makeUid = newUidFn());

    /// A new single event from a parsed line (one alarm when minutes are given) or from a draft.
    SeriesPlan add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) const;
    SeriesPlan create(const EventDraft& draft) const;
    /// A draft written over an occurrence as read, for the span, into draft.calendarID (or the occurrence's own
    /// calendar when that is empty).
    SeriesPlan update(const Located& found, const EventInfo& info, const EventDraft& draft, EditSpan span) const;
    /// The removal of an occurrence (and, with FutureEvents on a series, all that follow); `deleted` receives
    /// what a restore needs.
    SeriesPlan remove(const Located& found, EditSpan span, DeletedEvent& deleted) const;
    /// Rules of a cut series put back onto what remains of it.
    SeriesPlan restoreRules(const QString& calendarID, const Series& s, const QStringList& rules) const;
    /// A removed event written again as a new one (with the rules it was removed with, for FutureEvents).
    SeriesPlan restoreNew(const DeletedEvent& deleted, const QString& calendarID) const;

    static bool repeats(const Series& s);

private:
    static std::function<QString()> newUidFn();
    SeriesPlan updateSingle(const Located& found, const EventDraft& draft, const EventDraft& before) const;
    SeriesPlan updateOne(const Located& found, const EventDraft& draft, const EventDraft& before) const;
    SeriesPlan updateFollowing(const Located& found, const EventDraft& draft, const EventDraft& before) const;
    SeriesPlan single(const QString& calendarID, const QString& uid, Ical comp, Instant start) const;
    /// A whole series kept by a removal, as components under a new UID; none when a text is not an event.
    static std::vector<Ical> storedSeries(const QStringList& texts, const QString& uid);
    void writeDraft(icalcomponent* c, const EventDraft& d, const std::optional<EventDraft>& before) const;

    AppCalendar m_local;
    std::function<QString()> m_newUid;
};

} // namespace Eds
