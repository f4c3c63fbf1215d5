#pragma once

#include "permissions/PermissionKind.h"
#include "permissions/PermissionState.h"
#include "permissions/PermissionSystem.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

/// The one place that knows the permission states, asks for permissions and tells the app when a state
/// changed. Used on the main thread only.
class Permissions : public QObject {
    Q_OBJECT
public:
    using States = QHash<PermissionKind, PermissionState>;
    /// An asynchronous request that calls its argument when it has finished.
    using RequestHandler = std::function<void(std::function<void()> done)>;

    /// The process-wide instance over the system's permissions, made on first use.
    static Permissions& shared();
    /// An instance over any system (tests).
    explicit Permissions(PermissionSystem& system, QObject* parent = nullptr);

    /// Kinds whose system request is held back while onboarding is offered.
    static QSet<PermissionKind>& held();

    const States& states() const { return m_states; }
    std::optional<PermissionKind> requesting() const { return m_requesting; }
    const QSet<PermissionKind>& noPrompt() const { return m_noPrompt; }

    /// Runs after refresh() saw the state of a kind change.
    std::function<void(PermissionKind)> onChange;
    /// Replace the plain system request for a kind.
    QHash<PermissionKind, RequestHandler> requestHandlers;

    /// The system's state of a kind now.
    PermissionState read(PermissionKind kind) const;
    /// The published state, else the fixed one, else the system's.
    PermissionState state(PermissionKind kind) const;
    /// Every needed kind granted.
    bool ready() const;
    /// Re-reads the needed kinds and publishes what changed.
    void refresh();
    /// Asks for one permission; ignored while another request runs or the states are fixed.
    void request(PermissionKind kind);
    /// The plain system request; a failure is logged and otherwise ignored.
    void ask(PermissionKind kind, std::function<void()> done);
    /// Opens the desktop's settings for the kind, where known.
    void openSystemSettings(PermissionKind kind);
    /// Fixes the states for automation mode from a text like "reminders=notAsked,noPrompt=reminders".
    void fixForSnapshot(const QString& text);

Q_SIGNALS:
    void statesChanged();
    void requestingChanged();
    void noPromptChanged();

private:
    void setRequesting(std::optional<PermissionKind> kind);
    void refreshContacts();

    PermissionSystem& m_system;
    States m_states;
    std::optional<PermissionKind> m_requesting;
    QSet<PermissionKind> m_noPrompt;
    std::optional<States> m_fixed;
    std::optional<PermissionState> m_contacts; // last read; none before the first refresh
};
