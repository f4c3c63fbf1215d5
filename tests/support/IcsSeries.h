#pragma once

// Series read from iCalendar text without the store: what the store's mirror would hold for the same
// components. Zones come from libical's built-in ones, else from the text's own VTIMEZONEs.

#include "core/AppCalendar.h"
#include "events/eds/EdsMirror.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace IcsSeries {

/// Every series of an iCalendar text (VEVENTs grouped by UID), as a calendar named `calendarID` holds them;
/// without their components, as the mirror reads a whole calendar, unless asked.
inline QHash<QString, std::shared_ptr<const Eds::Series>>
read(const QString& ics, const QString& calendarID, const AppCalendar& local, bool keepComponents = true)
{
    const QByteArray bytes = ics.toUtf8();
    auto root = std::shared_ptr<icalcomponent>(icalparser_parse_string(bytes.constData()), [](icalcomponent* c) {
        if (c)
            icalcomponent_free(c);
    });
    QHash<QString, std::shared_ptr<const Eds::Series>> out;
    if (!root)
        return out;
    auto fetch = [root](const char* tzid) -> Eds::IcalZone {
        for (icalcomponent* z = icalcomponent_get_first_component(root.get(), ICAL_VTIMEZONE_COMPONENT); z;
             z = icalcomponent_get_next_component(root.get(), ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty* p = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            if (p && qstrcmp(icalproperty_get_tzid(p), tzid) == 0) {
                Eds::IcalZone zone(icaltimezone_new());
                icaltimezone_set_component(zone.get(), icalcomponent_new_clone(z));
                return zone;
            }
        }
        return nullptr;
    };
    std::map<QString, std::vector<Eds::Ical>> byUid;
    auto take = [&](icalcomponent* c) {
        byUid[Eds::text(icalcomponent_get_uid(c))].push_back(Eds::Ical(icalcomponent_new_clone(c)));
    };
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        take(root.get());
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        take(c);
    auto zones = std::make_shared<Eds::ZoneTable>();
    for (auto& [uid, comps] : byUid) {
        if (auto s = Eds::makeSeries(uid,
                                     std::move(comps),
                                     calendarID,
                                     calendarID + QLatin1Char('/') + uid,
                                     zones,
                                     fetch,
                                     local,
                                     keepComponents))
            out.insert(uid, s);
    }
    return out;
}

/// A snapshot holding one calendar.
inline Eds::Snapshot snapshotOf(const QString& calendarID, QHash<QString, std::shared_ptr<const Eds::Series>> all)
{
    Eds::Mirror mirror;
    mirror.setCalendar(calendarID, std::move(all));
    return *mirror.snapshot();
}

} // namespace IcsSeries
