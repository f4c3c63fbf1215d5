#pragma once

#include "events/CalInfo.h"
#include "events/EventInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

/// The search field's query: "/" words name calendars by the start of their title, the other words joined by
/// single spaces form one needle that must appear as one piece in the title, place or notes.
class EventSearch {
public:
    static constexpr int kLimit = 100;

    explicit EventSearch(const QString& text);

    /// Nothing to search for (empty after trimming, ideographic spaces included).
    bool isEmpty() const { return m_empty; }
    const QStringList& calendarWords() const { return m_calendarWords; }
    const QString& needle() const { return m_needle; }

    /// The calendars searched: all without calendar words, else those whose title begins with one of them
    /// (case-insensitive, no locale rules).
    QSet<QString> calendarIDs(const QList<CalInfo>& calendars) const;
    /// Whether the event's title, place or notes holds the needle (case-insensitive); an empty needle matches all.
    bool matches(const EventInfo& event) const;

    struct Result {
        QList<EventInfo> events;
        bool truncated = false;
    };
    /// The matches sorted by start (stable), at most kLimit of them.
    Result run(const QList<EventInfo>& loaded) const;

private:
    bool m_empty = true;
    QStringList m_calendarWords;
    QString m_needle;
    QString m_foldedNeedle;
};
