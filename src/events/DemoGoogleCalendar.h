#pragma once

#include "events/GoogleCalendarBackend.h"

/// The hosted-calendar backend of automation runs: always connected, it answers every load with the same sample
/// extras and writes nothing. The run's PLENNA_GOOGLE_DELAY and PLENNA_GOOGLE_VISIBILITY values come in through
/// the constructor.
class DemoGoogleCalendar : public GoogleCalendarBackend {
public:
    DemoGoogleCalendar(const std::optional<QString>& delay, const std::optional<QString>& visibility);

    /// The wait before a load answers: a decimal number of seconds; none for anything else, a negative or
    /// endless number, or one too large to wait for.
    static std::optional<int> delayMs(const std::optional<QString>& value);
    /// One of the three raw values exactly; private for anything else.
    static GoogleExtras::Visibility visibility(const std::optional<QString>& value);
    /// What a load answers for `iCalUID`.
    Loaded sample(const QString& iCalUID) const;

    bool hasAccess() const override { return true; }
    void load(const CalendarRef& calendar, const QString& iCalUID, QObject* context, Reply<Loaded> reply) override;
    void insert(const CalendarRef& calendar,
                const std::optional<QString>& sampleUID,
                const EventDraft& draft,
                const GoogleExtras& extras,
                bool notify,
                QObject* context,
                Reply<std::optional<QString>> reply) override;
    void update(const GoogleEventRef& ref,
                const EventDraft& draft,
                const EventDraft& before,
                const GoogleExtras& extras,
                const GoogleExtras& beforeExtras,
                bool includeBasics,
                bool notify,
                QObject* context,
                Reply<std::monostate> reply) override;
    void staleAttachments(int olderThan, QObject* context, Reply<QList<StaleAttachment>> reply) override;
    void trash(const QList<StaleAttachment>& attachments, QObject* context, Reply<int> reply) override;

private:
    std::optional<int> m_delayMs;
    GoogleExtras::Visibility m_visibility;
};
