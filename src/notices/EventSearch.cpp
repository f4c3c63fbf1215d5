/*
 * Splits the search text once, in the constructor, into calendar words and a needle, then filters
 * events that are already loaded. run() applies matches() alone and never looks at the calendar
 * words, so the list passed to it must already be narrowed to the calendars from calendarIDs().
 * Titles, places, notes and query words are all folded before they are compared.
 */
#include "notices/EventSearch.h"

#include "events/DuplicateMerge.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

// Full Unicode case folding, the form in which texts are compared without regard to case.
QString fold(const QString& text)
{
    // Folding can change the length ("straße" has 6 units, "strasse" 7), so the result is sized by
    // the folded string.
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    s.foldCase();
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

} // namespace

EventSearch::EventSearch(const QString& text)
{
    const QString q = trimmedTitle(text);
    if (q.isEmpty())
        return;
    m_empty = false;
    QStringList words;
    QString token;
    auto flush = [&] {
        if (token.isEmpty())
            return;
        // A lone "/" stays an ordinary word. "/work team  lunch" gives the calendar word "work"
        // and the needle "team lunch".
        if (token.startsWith(QLatin1Char('/')) && token.size() >= 2)
            m_calendarWords << token.mid(1);
        else
            words << token;
        token.clear();
    };
    for (const QChar c : q) {
        if (c == QLatin1Char(' ') || c == QChar(0x3000))
            flush();
        else
            token += c;
    }
    // The text is trimmed, so no space follows the last word to flush it.
    flush();
    m_needle = words.join(QLatin1Char(' '));
    m_foldedNeedle = fold(m_needle);
}

QSet<QString> EventSearch::calendarIDs(const QList<CalInfo>& calendars) const
{
    QSet<QString> ids;
    for (const CalInfo& c : calendars) {
        if (m_calendarWords.isEmpty()) {
            ids.insert(c.id);
            continue;
        }
        const QString title = fold(c.ref.title);
        for (const QString& w : m_calendarWords) {
            if (title.startsWith(fold(w))) {
                ids.insert(c.id);
                break;
            }
        }
    }
    return ids;
}

bool EventSearch::matches(const EventInfo& e) const
{
    // A query of "/" words alone is not isEmpty(), yet has no needle: every loaded event matches.
    if (m_foldedNeedle.isEmpty())
        return true;
    return fold(e.title).contains(m_foldedNeedle) || fold(e.location.value_or(QString())).contains(m_foldedNeedle) ||
           fold(e.notes.value_or(QString())).contains(m_foldedNeedle);
}

EventSearch::Result EventSearch::run(const QList<EventInfo>& loaded) const
{
    Result r;
    for (const EventInfo& e : loaded) {
        if (matches(e))
            r.events << e;
    }
    // Sorted before the cut, so that the earliest kLimit matches stay. With 101 matches the last
    // one goes and truncated is set; with exactly 100 it is not.
    std::stable_sort(
        r.events.begin(), r.events.end(), [](const EventInfo& a, const EventInfo& b) { return a.start < b.start; });
    if (r.events.size() > kLimit) {
        r.events.resize(kLimit);
        r.truncated = true;
    }
    return r;
}
