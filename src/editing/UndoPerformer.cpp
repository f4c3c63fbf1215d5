#include "editing/UndoPerformer.h"

#include "core/L.h"
#include "events/EventSource.h"
#include "events/SourceError.h"

#include <QSet>
#include <algorithm>

namespace {

// Whether a failed item can never succeed: the event it names is gone. Anything else (the store busy, a calendar
// offline, a refused write) may pass, so the item is kept for another try.
bool isGone(const std::exception& error)
{
    const auto* source = dynamic_cast<const SourceError*>(&error);
    return source && source->kind() == SourceError::Kind::EventNotFound;
}

QString nameOf(const QStringList& titles)
{
    return titles.size() == 1 ? titles.first() : L(QStringLiteral("%@件の予定"), QString::number(titles.size()));
}

} // namespace

SettingsUndoError SettingsUndoError::setsProblem(const QString& problem)
{
    return SettingsUndoError(L(QStringLiteral("今のセットのファイルに問題があります: %@"), problem));
}

UndoPerformer::UndoPerformer(EventSource& source, SettingsSwap swapSettings)
    : m_source(source), m_swapSettings(std::move(swapSettings))
{
}

UndoOutcome UndoPerformer::perform(const UndoAction& action)
{
    if (const auto* entry = std::get_if<RemoveAgain>(&action))
        return removeAgain(*entry);
    if (const auto* entry = std::get_if<RestoreEdit>(&action))
        return restoreEdit(*entry);
    if (const auto* entry = std::get_if<RestoreDeleted>(&action))
        return restoreDeleted(*entry);
    if (const auto* entry = std::get_if<SettingsUndo>(&action))
        return settings(*entry);
    throw std::logic_error("task reversals run through the task side");
}

UndoOutcome UndoPerformer::restoreEdit(const RestoreEdit& entry)
{
    const EventInfo updated = m_source.update(entry.current, entry.previous, entry.span);
    UndoOutcome out;
    out.inverse = RestoreEdit{updated, EventDraft(entry.current), entry.span};
    out.reselect = std::make_pair(entry.current.id(), updated);
    out.reveal = updated.start;
    // A move to another calendar gives the event another id in some stores.
    if (updated.eventID != entry.current.eventID)
        out.idChanges << IdChange{entry.current.eventID, updated.eventID, updated.calendarID, std::nullopt};
    return out;
}

UndoOutcome UndoPerformer::removeAgain(const RemoveAgain& entry)
{
    UndoOutcome out;
    QList<DeletedEvent> removed;
    QList<Removal> kept;
    for (const Removal& removal : entry.removals) {
        if (const auto* occurrence = std::get_if<RemovedOccurrence>(&removal)) {
            try {
                removed << m_source.remove(occurrence->occurrence, occurrence->span);
            } catch (const std::exception& e) {
                out.failed << occurrence->occurrence.title;
                if (!isGone(e))
                    kept << removal;
            }
            continue;
        }
        const QString& eventID = std::get<AddedEvent>(removal).eventID;
        std::optional<EventInfo> found;
        try {
            found = m_source.event(eventID);
        } catch (const std::exception&) {
            // The store did not answer: the event may well be there, so the removal is kept for another try.
            out.failed << L(QStringLiteral("追加した予定"));
            kept << removal;
            continue;
        }
        if (!found) {
            out.failed << L(QStringLiteral("追加した予定"));
            continue;
        }
        try {
            // From the first occurrence, so an added series goes as a whole.
            removed << m_source.remove(*found, found->isRecurring ? EditSpan::FutureEvents : EditSpan::ThisEvent);
        } catch (const std::exception& e) {
            out.failed << found->title;
            if (!isGone(e))
                kept << removal;
        }
    }
    if (!kept.isEmpty())
        out.remainder = RemoveAgain{kept};
    if (removed.isEmpty())
        return out;
    QStringList titles;
    for (const DeletedEvent& d : removed) {
        titles << d.info.title;
        out.removedEventIDs << d.info.eventID;
    }
    out.inverse = RestoreDeleted{removed};
    out.detail = L(QStringLiteral("%@を削除しました"), nameOf(titles));
    return out;
}

UndoOutcome UndoPerformer::restoreDeleted(const RestoreDeleted& entry)
{
    UndoOutcome out;
    QList<Removal> removals;
    QList<DeletedEvent> kept;
    QStringList titles;
    QSet<QString> notes;
    for (const DeletedEvent& d : entry.deleted) {
        if (const std::optional<QString> note = d.restoreNote())
            notes.insert(*note);
        QString id;
        try {
            id = m_source.restore(d);
        } catch (const std::exception& e) {
            out.failed << d.info.title;
            if (!isGone(e))
                kept << d;
            continue;
        }
        titles << d.info.title;
        // Only a cut-off tail whose rules went back onto the surviving series is removed again from that
        // occurrence onward; anything else came back as an event of its own and goes again as that event alone.
        const bool tailBack = d.span == EditSpan::FutureEvents && d.seriesRemains && id == d.info.eventID;
        if (tailBack)
            removals << RemovedOccurrence{d.info, EditSpan::FutureEvents};
        else
            removals << AddedEvent{id};
        if (id == d.info.eventID)
            continue;
        if (d.span == EditSpan::ThisEvent && d.info.isRecurring)
            out.idChanges << IdChange{d.info.eventID, id, d.info.calendarID, d.info.id()};
        else
            out.idChanges << IdChange{d.info.eventID, id, d.info.calendarID, std::nullopt};
    }
    if (!entry.deleted.isEmpty())
        out.reveal = entry.deleted.first().info.start;
    if (!kept.isEmpty())
        out.remainder = RestoreDeleted{kept};
    if (removals.isEmpty())
        return out;
    QStringList sorted(notes.cbegin(), notes.cend());
    std::sort(sorted.begin(), sorted.end());
    const QString joined = sorted.isEmpty() ? QString() : QStringLiteral("。") + sorted.join(QStringLiteral("。"));
    out.inverse = RemoveAgain{removals};
    out.detail = L(QStringLiteral("%@を復元しました%@"), nameOf(titles), joined);
    return out;
}

UndoOutcome UndoPerformer::settings(const SettingsUndo& entry)
{
    if (!m_swapSettings)
        throw std::logic_error("no settings to put back here");
    UndoOutcome out;
    out.inverse = m_swapSettings(entry);
    out.detail = L(QStringLiteral("設定の読み込み"));
    return out;
}
