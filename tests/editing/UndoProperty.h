#pragma once

#include "editing/UndoHistory.h"
#include "editing/UndoPerformer.h"
#include "events/EventSource.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

/// Random runs of adds, edits, moves, deletions, undos and redos over a store, recorded into the undo history as
/// the app's commands record them. After every step the store must hold exactly the events of a plain replay of
/// the commands that survive (ids aside: a restored event may come back under a new id).
class UndoProperty {
public:
    UndoProperty(EventSource& source, QSet<QString> calendars, QString newCalendar, Instant from, Instant to)
        : m_source(source), m_calendars(std::move(calendars)), m_newCalendar(std::move(newCalendar)), m_from(from),
          m_to(to), m_performer(source)
    {
    }

    /// Counts of what ran, for the report.
    QMap<QString, int> counts;

    void run(unsigned seed, int steps)
    {
        m_random.seed(seed);
        m_states = {shape()};
        m_current = 0;
        for (int step = 0; step < steps; ++step) {
            const QString what = once();
            counts[what] += 1;
            m_log << what;
            if (m_log.size() > 12)
                m_log.removeFirst();
            const QStringList now = shape();
            if (now != m_states.at(m_current)) {
                ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << what.toStdString()
                              << ") left the store differing from the replay\n  recent: "
                              << m_log.join(QStringLiteral(", ")).toStdString()
                              << "\n  store:  " << now.join(QStringLiteral(" | ")).toStdString()
                              << "\n  replay: " << m_states.at(m_current).join(QStringLiteral(" | ")).toStdString();
                return;
            }
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    /// Every event of the range as its content: what a user sees, not the ids the store gave it.
    QStringList shape()
    {
        QStringList out;
        for (const EventInfo& e : m_source.events(m_from, m_to, m_calendars)) {
            out << QStringLiteral("%1 %2-%3 %4 %5 %6")
                       .arg(e.title)
                       .arg(e.start.ms())
                       .arg(e.end.ms())
                       .arg(e.isAllDay)
                       .arg(e.calendarID, e.location.value_or(QString()));
        }
        out.sort();
        return out;
    }

    /// The store's order (a hash's, over ids that differ from run to run) in the order of what a user sees,
    /// so that one seed always makes one run.
    static QList<EventInfo> sorted(QList<EventInfo> events)
    {
        auto key = [](const EventInfo& e) { return std::tuple(e.start.ms(), e.end.ms(), e.title, e.location); };
        std::stable_sort(
            events.begin(), events.end(), [&](const EventInfo& a, const EventInfo& b) { return key(a) < key(b); });
        return events;
    }

    void recorded(const UndoAction& action)
    {
        m_history.record(action);
        m_states.resize(m_current + 1);
        m_states << shape();
        ++m_current;
    }

    QString once()
    {
        // Redo while there is something to redo often enough that long runs of undo and redo happen.
        if (!m_history.redoStack().isEmpty() && pick(3) == 0)
            return redo();
        const int roll = pick(100);
        const QList<EventInfo> shown = sorted(m_source.events(m_from, m_to, m_calendars));
        if (roll < 15 || shown.isEmpty())
            return add();
        if (roll < 45)
            return change(shown.at(pick(static_cast<int>(shown.size()))), roll < 30);
        if (roll < 55)
            return remove(shown);
        if (roll < 78)
            return undo();
        return redo();
    }

    QString add()
    {
        const Instant start = m_from.addSecs(3600.0 * (24 * pick(20) + 8 + pick(10)));
        const QString title = QStringLiteral("P%1").arg(++m_made);
        const QString id =
            m_source.create(EventDraft(title, start, start.addSecs(1800.0 * (1 + pick(4))), false, m_newCalendar));
        recorded(RemoveAgain{{AddedEvent{id}}});
        return QStringLiteral("add");
    }

    QString change(const EventInfo& event, bool move)
    {
        EventDraft draft(event);
        if (move) {
            const double shift = event.isAllDay ? 86400.0 * (pick(5) - 2) : 3600.0 * (pick(9) - 4);
            draft.start = draft.start.addSecs(shift == 0 ? 86400 : shift);
            draft.end = draft.end.addSecs(shift == 0 ? 86400 : shift);
        } else if (pick(2) == 0) {
            draft.title = QStringLiteral("E%1").arg(++m_made);
        } else {
            draft.location = QStringLiteral("L%1").arg(++m_made);
        }
        try {
            const EventInfo updated = m_source.update(event, draft, EditSpan::ThisEvent);
            recorded(RestoreEdit{updated, EventDraft(event), EditSpan::ThisEvent});
        } catch (const UserError&) {
            return QStringLiteral("refused");
        }
        return move ? QStringLiteral("move") : QStringLiteral("edit");
    }

    QString remove(const QList<EventInfo>& shown)
    {
        QList<DeletedEvent> deleted;
        QSet<QString> taken;
        const int n = 1 + (pick(4) == 0 ? pick(3) : 0);
        for (int i = 0; i < n; ++i) {
            const EventInfo& e = shown.at(pick(static_cast<int>(shown.size())));
            // One command never touches one series twice.
            if (taken.contains(e.eventID))
                continue;
            taken.insert(e.eventID);
            const EditSpan span = e.isRecurring && pick(3) == 0 ? EditSpan::FutureEvents : EditSpan::ThisEvent;
            try {
                deleted << m_source.remove(e, span);
            } catch (const UserError&) {
            }
        }
        if (deleted.isEmpty())
            return QStringLiteral("refused");
        recorded(RestoreDeleted{deleted});
        return deleted.size() == 1 ? QStringLiteral("delete") : QStringLiteral("delete several");
    }

    QString undo()
    {
        if (m_history.undoStack().isEmpty())
            return QStringLiteral("undo of nothing");
        const UndoRun run = m_history.undo(m_history.undoStack().last().key, m_performer);
        EXPECT_EQ(run.line->kind, UndoLine::Kind::Done) << run.line->text.toStdString();
        --m_current;
        return QStringLiteral("undo");
    }

    QString redo()
    {
        if (m_history.redoStack().isEmpty())
            return QStringLiteral("redo of nothing");
        const UndoRun run = m_history.redo(m_performer);
        EXPECT_EQ(run.line->kind, UndoLine::Kind::Done) << run.line->text.toStdString();
        ++m_current;
        return QStringLiteral("redo");
    }

    EventSource& m_source;
    QSet<QString> m_calendars;
    QString m_newCalendar;
    Instant m_from;
    Instant m_to;
    UndoPerformer m_performer;
    UndoHistory m_history;
    std::mt19937 m_random;
    QList<QStringList> m_states;
    qsizetype m_current = 0;
    int m_made = 0;
    QStringList m_log;
};
