/*
 * Opens a registry connection of its own, gathers the addresses of the enabled mail identities,
 * then asks each enabled calendar in turn for the events of the year before `now`. An event with
 * at least one usable attendee becomes an Invitation. These are sorted by start, latest first, and
 * flattened into one list, in which the same person can appear several times.
 */
#include "events/eds/EdsPastAttendees.h"

#include "events/eds/EdsHandles.h"
#include "events/eds/EdsSeries.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

const QString kMailto = QStringLiteral("mailto:");

/// The attendees of one stored event, with when it starts (the order in which the directory takes them).
struct Invitation {
    // Seconds since the epoch in UTC, used just for sorting.
    qint64 start = 0;
    QList<AttendeeCandidate> people;
};

QString timeText(const QDateTime& t)
{
    // The store's query language takes UTC in the basic form: 09:30 on 5 March 2024 at UTC+9
    // becomes "20240305T003000Z".
    return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The addresses that stand for the user: every enabled mail identity's.
QSet<QString> identityAddresses(ESourceRegistry* registry)
{
    QSet<QString> out;
    const Eds::List identities(e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_MAIL_IDENTITY),
                               g_object_unref);
    for (GList* l = identities.get(); l; l = l->next) {
        auto* ext = static_cast<ESourceMailIdentity*>(
            e_source_get_extension(E_SOURCE(l->data), E_SOURCE_EXTENSION_MAIL_IDENTITY));
        // Lower-cased because candidates() looks addresses up in lower case.
        const QString address = Eds::text(e_source_mail_identity_get_address(ext)).trimmed().toLower();
        if (!address.isEmpty())
            out.insert(address);
    }
    return out;
}

QList<EdsPastAttendees::Stored> storedAttendees(icalcomponent* event)
{
    QList<EdsPastAttendees::Stored> out;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
        icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER);
        out.append({Eds::text(icalproperty_get_attendee(p)), cn ? Eds::text(icalparameter_get_cn(cn)) : QString()});
    }
    return out;
}

qint64 startOf(icalcomponent* event)
{
    // Converting a zoned time can make libical expand that zone's rules, which changes data shared
    // by all threads. A time without a zone is read as UTC here, which is close enough for an
    // order.
    const std::lock_guard lock(Eds::zoneLock());
    const icaltimetype t = icalcomponent_get_dtstart(event);
    return static_cast<qint64>(icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()));
}

void readCalendar(ESource* source, const QByteArray& query, QSet<QString> own, std::vector<Invitation>& out)
{
    Eds::Error error;
    // No wait for the backend: with one the call waits out the whole time on a thread that runs no main loop.
    Eds::Ref<EClient> client(e_cal_client_connect_sync(
        source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, error.out()));
    if (!client) {
        qWarning() << "calendar" << e_source_get_uid(source) << "did not open:" << error.message();
        return;
    }
    // Some calendars name an address of their own. `own` is passed by value, so that address is
    // left out for this calendar and not for the next one. A failure to read it is not fatal: the
    // events are still listed.
    gchar* address = nullptr;
    if (e_client_get_backend_property_sync(
            client.get(), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &address, nullptr, error.out())) {
        const Eds::GString_ owned(address);
        const QString mine = Eds::text(owned.get()).trimmed().toLower();
        if (!mine.isEmpty())
            own.insert(mine);
    }
    Eds::SList events(g_object_unref);
    if (!e_cal_client_get_object_list_sync(
            E_CAL_CLIENT(client.get()), query.constData(), events.out(), nullptr, error.out())) {
        qWarning() << "calendar" << e_source_get_uid(source) << "did not answer:" << error.message();
        return;
    }
    for (GSList* l = events.get(); l; l = l->next) {
        auto* event = static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(l->data)));
        if (!event)
            continue;
        Invitation found{startOf(event), EdsPastAttendees::candidates(storedAttendees(event), own)};
        if (!found.people.isEmpty())
            out.push_back(std::move(found));
    }
}

} // namespace

QList<AttendeeCandidate> EdsPastAttendees::read(const QDateTime& now)
{
    // Qt moves a day that does not exist back, so 29 February 2024 gives 28 February 2023. An
    // invalid `now` ends the read before any connection is opened.
    const QDateTime from = now.addYears(-1);
    if (!now.isValid() || !from.isValid())
        return {};
    Eds::Error error;
    Eds::Ref<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, error.out()));
    if (!registry) {
        qWarning() << "the store's registry cannot be reached:" << error.message();
        return {};
    }
    const QSet<QString> own = identityAddresses(registry.get());
    const QByteArray query = QStringLiteral("(occur-in-time-range? (make-time \"%1\") (make-time \"%2\"))")
                                 .arg(timeText(from), timeText(now))
                                 .toUtf8();
    const Eds::List calendars(e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR),
                              g_object_unref);
    std::vector<Invitation> found;
    for (GList* l = calendars.get(); l; l = l->next)
        readCalendar(E_SOURCE(l->data), query, own, found);
    // The latest events first: their names are the newest.
    std::stable_sort(
        found.begin(), found.end(), [](const Invitation& a, const Invitation& b) { return a.start > b.start; });
    // The order goes by each component's stored DTSTART, so a weekly meeting begun years ago ranks
    // by its first day. Events with equal starts keep the order of their calendars, because the
    // sort is stable.
    QList<AttendeeCandidate> out;
    for (const Invitation& invitation : found)
        out += invitation.people;
    return out;
}

QList<AttendeeCandidate> EdsPastAttendees::candidates(const QList<Stored>& attendees, const QSet<QString>& own)
{
    QList<AttendeeCandidate> out;
    for (const auto& [value, cn] : attendees) {
        // Stores write the scheme in either case.
        if (!value.startsWith(kMailto, Qt::CaseInsensitive))
            continue;
        QString encoded = value;
        encoded.remove(kMailto, Qt::CaseInsensitive);
        // Decoded before the checks, so that an "@" written as "%40" is recognised. Lower case
        // serves the comparison with `own` alone; the candidate keeps the spelling that was
        // stored.
        const QString address = QUrl::fromPercentEncoding(encoded.toUtf8()).trimmed();
        if (!address.contains(QLatin1Char('@')) || own.contains(address.toLower()))
            continue;
        const QString name = cn.trimmed();
        out.append(AttendeeCandidate{
            name.isEmpty() || name == address ? std::nullopt : std::optional<QString>(name), address, QString()});
    }
    return out;
}
