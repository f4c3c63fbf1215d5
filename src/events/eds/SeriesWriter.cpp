/*
 * Turns each planned write into store calls chosen by comparing the components before and after
 * it. The writes run in plan order, and a refusal reverses the completed ones. Either way, the
 * UIDs reached are settled last, when the store has stopped changing.
 */
#include "events/eds/SeriesWriter.h"

#include "core/UserError.h"
#include "events/eds/IcalEdit.h"

#include <set>

namespace Eds {

namespace {

// A lone component with a RECURRENCE-ID is a detached instance, so it does not count.
bool single(const std::vector<Ical>& comps)
{
    return comps.size() == 1 && !icalcomponent_get_first_property(comps.front().get(), ICAL_RECURRENCEID_PROPERTY);
}

std::vector<Ical> clones(const std::vector<Ical>& comps)
{
    std::vector<Ical> out;
    for (const Ical& c : comps)
        out.push_back(clone(c.get()));
    return out;
}

} // namespace

void SeriesWriter::write(const QString& calendarID,
                         const QString& uid,
                         const std::vector<Ical>& before,
                         const std::vector<Ical>& after)
{
    if (after.empty()) {
        m_store.remove(calendarID, uid);
    } else if (before.empty()) {
        m_store.create(calendarID, after);
    } else if (single(before) && single(after)) {
        m_store.modify(calendarID, after.front().get());
    } else {
        m_store.remove(calendarID, uid);
        try {
            m_store.create(calendarID, after);
        } catch (const UserError&) {
            try {
                m_store.create(calendarID, before);
            } catch (const UserError&) {
            }
            // Passes on the first refusal, even when putting the old set back was refused too.
            throw;
        }
    }
}

void SeriesWriter::apply(const SeriesPlan& plan)
{
    std::set<std::pair<QString, QString>> touched;
    auto settleAll = [&] {
        for (const auto& [calendarID, uid] : touched)
            m_store.settle(calendarID, uid);
    };
    size_t done = 0;
    try {
        for (; done < plan.writes.size(); ++done) {
            const SeriesWrite& w = plan.writes[done];
            // Recorded before the write, so that a refused UID is settled too.
            touched.insert({w.calendarID, w.uid});
            write(w.calendarID, w.uid, w.before, w.after);
        }
    } catch (const UserError&) {
        // Undo what went through, latest first; an undo that fails too leaves the rest to the others.
        while (done-- > 0) {
            // A refusal at index 2 undoes 1, then 0; write() has already dealt with 2 itself.
            const SeriesWrite& w = plan.writes[done];
            try {
                // With the sides swapped, a create (nothing before) is undone as a removal.
                write(w.calendarID, w.uid, clones(w.after), clones(w.before));
            } catch (const UserError&) {
            }
        }
        settleAll();
        throw;
    }
    settleAll();
}

} // namespace Eds
