#pragma once

#include "core/Instant.h"
#include "events/CalendarRef.h"
#include "events/EventDraft.h"
#include "events/GoogleCalendarError.h"
#include "events/GoogleExtras.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class QObject;

/// An event's identity on the hosted calendar service.
struct GoogleEventRef {
    QString calendarID;
    QString eventID;
    bool operator==(const GoogleEventRef&) const = default;
};

/// A file attached on the service to an event that has long ended, offered for clean-up.
struct StaleAttachment {
    QString id;
    QString name;
    QString eventTitle;
    Instant eventEnd;
    std::optional<QString> calendarID;
    std::optional<QString> eventID;
    bool operator==(const StaleAttachment&) const = default;
};

/// How far the editor got in loading an event's hosted extras.
struct GoogleLoadState {
    enum class Kind { Idle, Loading, Failed };
    Kind kind = Kind::Idle;
    /// What failed (Failed only).
    QString message;

    static GoogleLoadState idle() { return {}; }
    static GoogleLoadState loading() { return {Kind::Loading, {}}; }
    static GoogleLoadState failed(const QString& message) { return {Kind::Failed, message}; }
    bool operator==(const GoogleLoadState&) const = default;
};

/// The application's only way to the hosted calendar service. Every operation but hasAccess() answers later,
/// through its reply on the thread of `context`, and not at all once `context` is gone, so a late answer never
/// reaches a closed editor.
class GoogleCalendarBackend {
public:
    struct Loaded {
        GoogleEventRef ref;
        GoogleExtras extras;
    };
    template <typename T> using Reply = std::function<void(const std::variant<T, GoogleCalendarError>&)>;

    virtual ~GoogleCalendarBackend() = default;

    virtual bool hasAccess() const = 0;
    virtual void load(const CalendarRef& calendar, const QString& iCalUID, QObject* context, Reply<Loaded> reply) = 0;
    virtual void insert(const CalendarRef& calendar,
                        const std::optional<QString>& sampleUID,
                        const EventDraft& draft,
                        const GoogleExtras& extras,
                        bool notify,
                        QObject* context,
                        Reply<std::optional<QString>> reply) = 0;
    /// `before` and `beforeExtras` are the event as stored and as loaded; `includeBasics` asks for the ordinary
    /// fields to be written too.
    virtual void update(const GoogleEventRef& ref,
                        const EventDraft& draft,
                        const EventDraft& before,
                        const GoogleExtras& extras,
                        const GoogleExtras& beforeExtras,
                        bool includeBasics,
                        bool notify,
                        QObject* context,
                        Reply<std::monostate> reply) = 0;
    virtual void staleAttachments(int olderThan, QObject* context, Reply<QList<StaleAttachment>> reply) = 0;
    virtual void trash(const QList<StaleAttachment>& attachments, QObject* context, Reply<int> reply) = 0;
};
