#pragma once

#include "events/AttendeeCandidate.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

/// Where attendee suggestions come from: people with addresses read once from the contacts and the past year's
/// events, answered by ranked prefix search while an attendee is typed. One shared instance lives for the whole
/// process; reading runs off the main thread, and everything else on it.
class AttendeeDirectory : public QObject {
    Q_OBJECT
public:
    /// Reads the candidates; runs off the main thread and touches nothing of the directory.
    using Loader = std::function<QList<AttendeeCandidate>()>;
    static constexpr qsizetype kMaxResults = 6;

    explicit AttendeeDirectory(QObject* parent = nullptr);
    static AttendeeDirectory& shared();

    /// What the next load reads; none reads nothing.
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    const QList<AttendeeCandidate>& all() const { return m_all; }
    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }

    /// Starts a load unless one runs or the list is current.
    void loadIfNeeded();
    /// The next loadIfNeeded() reads again; the list stays meanwhile. A load running now does not count as
    /// current once it ends, since what it read may predate the change.
    void invalidate();
    /// At most six candidates for the typed text, best first, leaving out the lower-cased addresses in `excluding`.
    QList<AttendeeCandidate> search(const QString& text, const QSet<QString>& excluding) const;

    /// The first candidate of each lower-cased address, in order.
    static QList<AttendeeCandidate> unique(const QList<AttendeeCandidate>& candidates);

Q_SIGNALS:
    void changed();

private:
    void publish(const QList<AttendeeCandidate>& candidates);

    Loader m_loader;
    QList<AttendeeCandidate> m_all;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_staleDuringLoad = false;
};
