/*
 * Runs the English rules over one shared ParseState: the place first, then the time, then the
 * dates, with the remaining words as the title.
 */
#include "input/EnglishDateParser.h"

#include "input/EnglishDates.h"
#include "input/EnglishPatterns.h"
#include "input/EnglishTime.h"
#include "input/EnglishWords.h"
#include "input/ParseState.h"
#include "input/TitleCleanup.h"

ParsedEvent EnglishDateParser::parse(const QString& text, Instant now, const AppCalendar& calendar)
{
    const EnglishPatterns& p = EnglishPatterns::instance();
    ParseState st(text, now, calendar);
    if (EnglishWords::has(st.text, u"@"))
        st.cutLocation(p.location);
    // Must run before the dates: a time that reads is blanked out, so 'May 5:30pm' does not also
    // yield 'May 5'.
    EnglishTime::read(st, p);
    EnglishDates::collect(st, p);
    const std::optional<ParseState::Hit> hit = st.takeEarliestHit();
    QString title = st.words();
    // Testing the start is enough: a deadline such as 'by 5pm' also sets one (16:00). With
    // neither, 'Things to work on' keeps its last word.
    if (hit || st.startMinute) {
        // 'Lunch with Ann at', 'on Friday': prepositions left behind by the date or time go.
        title = cleanTitle(title, p.cleanup);
    }
    return st.assemble(title, hit);
}

QList<const CachedRegex*> EnglishDateParser::patterns()
{
    return EnglishPatterns::instance().all();
}
