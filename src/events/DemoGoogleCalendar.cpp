/*
 * Answers hosted-calendar requests with canned data and stores nothing. Each request goes through
 * answer(), which posts the reply to the event loop on the caller's context object. Only load()
 * uses the configured delay; the others reply without waiting. The two settings are parsed once,
 * in the constructor, and sample() builds what every load returns.
 */
#include "events/DemoGoogleCalendar.h"

#include "core/L.h"
#include "events/DemoSource.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kDay = 86400;

// Answers on the context's thread after `ms` (at once for none); nothing once the context is gone.
void answer(QObject* context, std::optional<int> ms, std::function<void()> work)
{
    // Even a zero wait passes through the event loop, so no reply runs inside the call that asked
    // for it.
    QTimer::singleShot(ms.value_or(0), context, std::move(work));
}

} // namespace

DemoGoogleCalendar::DemoGoogleCalendar(const std::optional<QString>& delay, const std::optional<QString>& visibility)
    : m_delayMs(delayMs(delay)), m_visibility(DemoGoogleCalendar::visibility(visibility))
{
}

std::optional<int> DemoGoogleCalendar::delayMs(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double seconds = value->toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds * 1000 > std::numeric_limits<int>::max())
        return std::nullopt;
    // Rounds to the nearest millisecond: "1.5" gives 1500 and "0.0004" gives 0, which is a valid
    // setting.
    return static_cast<int>(std::llround(seconds * 1000));
}

GoogleExtras::Visibility DemoGoogleCalendar::visibility(const std::optional<QString>& value)
{
    // Missing text is treated like unknown text, and both fall back to private.
    return GoogleExtras::visibilityFromRaw(value.value_or(QString())).value_or(GoogleExtras::Visibility::Private);
}

GoogleCalendarBackend::Loaded DemoGoogleCalendar::sample(const QString& iCalUID) const
{
    GoogleExtras extras;
    extras.visibility = m_visibility;
    // One attendee has a name and has accepted; the other has only an address and no answer yet,
    // so both forms of entry appear.
    extras.attendees = {
        {QStringLiteral("sato@example.com"), L(QStringLiteral("佐藤")), QStringLiteral("accepted")},
        {QStringLiteral("guest@example.com"), std::nullopt, QStringLiteral("needsAction")},
    };
    extras.meet = true;
    extras.meetLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
    extras.attachments = {{QStringLiteral("f1"),
                           L(QStringLiteral("見積書.pdf")),
                           QStringLiteral("https://drive.google.com/file/d/f1/view"),
                           QStringLiteral("application/pdf")}};
    // The requested iCalUID is echoed in the reference, the only part of the answer that depends
    // on the event.
    return {GoogleEventRef{QStringLiteral("demo"), iCalUID}, extras};
}

void DemoGoogleCalendar::load(const CalendarRef&, const QString& iCalUID, QObject* context, Reply<Loaded> reply)
{
    // The sample is built now and moved along with the reply, so the delayed work does not need
    // this object.
    answer(context, m_delayMs, [reply = std::move(reply), loaded = sample(iCalUID)] { reply(loaded); });
}

void DemoGoogleCalendar::insert(const CalendarRef&,
                                const std::optional<QString>&,
                                const EventDraft&,
                                const GoogleExtras&,
                                bool,
                                QObject* context,
                                Reply<std::optional<QString>> reply)
{
    // The reply carries an empty optional, as nothing was created that could be named.
    answer(context, std::nullopt, [reply = std::move(reply)] { reply(std::optional<QString>()); });
}

void DemoGoogleCalendar::update(const GoogleEventRef&,
                                const EventDraft&,
                                const EventDraft&,
                                const GoogleExtras&,
                                const GoogleExtras&,
                                bool,
                                bool,
                                QObject* context,
                                Reply<std::monostate> reply)
{
    answer(context, std::nullopt, [reply = std::move(reply)] { reply(std::monostate()); });
}

void DemoGoogleCalendar::staleAttachments(int, QObject* context, Reply<QList<StaleAttachment>> reply)
{
    // Dates count back from the demo clock, which is fixed, so the entries keep the same dates in
    // every run. The age limit passed in is not applied.
    const Instant now = DemoSource::now();
    const QList<StaleAttachment> list = {
        {QStringLiteral("a1"),
         L(QStringLiteral("見積書_v2.pdf")),
         L(QStringLiteral("株式会社ミナト 打ち合わせ")),
         now.addSecs(-200 * kDay),
         std::nullopt,
         std::nullopt},
        {QStringLiteral("a2"),
         L(QStringLiteral("当日の資料.pptx")),
         L(QStringLiteral("セミナー（仙台）")),
         now.addSecs(-120 * kDay),
         std::nullopt,
         std::nullopt},
    };
    answer(context, std::nullopt, [reply = std::move(reply), list] { reply(list); });
}

void DemoGoogleCalendar::trash(const QList<StaleAttachment>&, QObject* context, Reply<int> reply)
{
    // Reports zero because no file is moved.
    answer(context, std::nullopt, [reply = std::move(reply)] { reply(0); });
}
