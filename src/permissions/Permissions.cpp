/*
 * Publishes the permission states read from a PermissionSystem and runs one request at a time.
 * refresh() reads the needed kinds and stores them in m_states before it signals the change;
 * request() marks the kind as requesting, passes it to its handler or to ask(), and ends in
 * refresh(). A kind still not asked after its request goes into m_noPrompt until a refresh sees it
 * move to another state. fixForSnapshot() puts fixed states in place of the system's, after which
 * requests are ignored.
 */
#include "permissions/Permissions.h"

#include "permissions/SystemPermissions.h"

#include <QTimer>

#include <cstdio>
#include <utility>

Permissions& Permissions::shared()
{
    static SystemPermissions system;
    static Permissions* instance = new Permissions(system); // lives to the end of the process
    return *instance;
}

Permissions::Permissions(PermissionSystem& system, QObject* parent) : QObject(parent), m_system(system) {}

// One set for the whole process, whichever instance is used; request() takes a kind out of it.
QSet<PermissionKind>& Permissions::held()
{
    static QSet<PermissionKind> kinds;
    return kinds;
}

PermissionState Permissions::read(PermissionKind kind) const
{
    return m_system.read(kind);
}

PermissionState Permissions::state(PermissionKind kind) const
{
    // Before the first refresh m_states is empty and the system is read directly. refresh() does
    // not put the system's contacts state into m_states, so contacts are read live unless a
    // snapshot fixed them.
    if (auto i = m_states.constFind(kind); i != m_states.cend())
        return i.value();
    if (m_fixed) {
        if (auto i = m_fixed->constFind(kind); i != m_fixed->cend())
            return i.value();
    }
    return read(kind);
}

bool Permissions::ready() const
{
    for (PermissionKind k : PermissionKinds::needed()) {
        if (state(k) != PermissionState::Granted)
            return false;
    }
    return true;
}

void Permissions::refresh()
{
    if (m_fixed) {
        if (m_states != *m_fixed) {
            m_states = *m_fixed;
            Q_EMIT statesChanged();
        }
        return;
    }
    refreshContacts();
    States next;
    for (PermissionKind k : PermissionKinds::needed())
        next.insert(k, read(k));
    if (next == m_states)
        return;
    const States old = m_states;
    m_states = next;
    Q_EMIT statesChanged();
    for (PermissionKind k : PermissionKinds::needed()) {
        const auto before = old.constFind(k);
        // The first refresh finds no earlier value, so onChange stays silent for the needed kinds.
        // Later, reminders going from denied to granted while calendars stay the same runs
        // onChange for reminders alone.
        if (before == old.cend() || before.value() == next.value(k))
            continue;
        if (next.value(k) != PermissionState::NotAsked && m_noPrompt.remove(k))
            Q_EMIT noPromptChanged();
        if (onChange)
            onChange(k);
    }
}

// Contacts are not a needed kind and stay out of the published states: only their change is told, so that what
// was read from the address books is read again.
void Permissions::refreshContacts()
{
    const PermissionState now = read(PermissionKind::Contacts);
    // The new state is stored before onChange runs, so a callback that refreshes again does not
    // see the same change twice.
    const std::optional<PermissionState> before = std::exchange(m_contacts, now);
    if (before && *before != now && onChange)
        onChange(PermissionKind::Contacts);
}

void Permissions::request(PermissionKind kind)
{
    if (m_fixed || m_requesting)
        return;
    held().remove(kind);
    // Marked before the timer fires, so a second click in between is ignored and listeners can
    // already show the running request.
    setRequesting(kind);
    QTimer::singleShot(0, this, [this, kind] {
        auto finish = [this, kind] {
            // The refresh comes first so that the check below sees the outcome; a state that is
            // still "not asked" is taken to mean that no prompt appeared. The requesting mark is
            // cleared last, so listeners to that change find the states and m_noPrompt up to date.
            refresh();
            if (state(kind) == PermissionState::NotAsked && !m_noPrompt.contains(kind)) {
                m_noPrompt.insert(kind);
                Q_EMIT noPromptChanged();
            }
            setRequesting(std::nullopt);
        };
        if (const auto handler = requestHandlers.constFind(kind); handler != requestHandlers.cend())
            handler.value()(finish);
        else
            ask(kind, finish);
    });
}

void Permissions::ask(PermissionKind kind, std::function<void()> done)
{
    m_system.ask(kind, [kind, done = std::move(done)](std::optional<QString> error) {
        if (error) {
            // Written as it is, never used as a format.
            const QString line = QStringLiteral("「") + PermissionKinds::title(kind) +
                                 QStringLiteral("」の許可を求められませんでした: ") + *error;
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        }
        done();
    });
}

void Permissions::openSystemSettings(PermissionKind kind)
{
    m_system.openSettings(kind);
}

void Permissions::fixForSnapshot(const QString& text)
{
    // "reminders=notAsked,noPrompt=reminders" leaves calendars granted, sets reminders to not
    // asked and adds reminders to m_noPrompt. Pieces that do not split into one name and one
    // value, and unknown names, are skipped.
    States map{{PermissionKind::Calendars, PermissionState::Granted},
               {PermissionKind::Reminders, PermissionState::Granted}};
    bool promptChanged = false;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        if (parts[0] == QLatin1String("noPrompt")) {
            if (const auto kind = PermissionKinds::fromRaw(parts[1]); kind && !m_noPrompt.contains(*kind)) {
                m_noPrompt.insert(*kind);
                promptChanged = true;
            }
            continue;
        }
        const auto kind = PermissionKinds::fromRaw(parts[0]);
        const auto state = PermissionStates::fromRaw(parts[1]);
        if (kind && state)
            map.insert(*kind, *state);
    }
    m_fixed = map;
    if (promptChanged)
        Q_EMIT noPromptChanged();
    if (m_states != map) {
        m_states = map;
        Q_EMIT statesChanged();
    }
}

void Permissions::setRequesting(std::optional<PermissionKind> kind)
{
    if (m_requesting == kind)
        return;
    m_requesting = kind;
    Q_EMIT requestingChanged();
}
