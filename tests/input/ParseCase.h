#pragma once

#include "core/AppCalendar.h"
#include "input/DateParser.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace parsetest {

/// A wall time in the test's zone; hour -1 names a whole day.
struct Wall {
    int y = 0;
    int mo = 0;
    int d = 0;
    int h = -1;
    int mi = 0;
};

/// One line and what it should give. `start`/`end` are wall times; for an all-day result they name the first
/// and the last day. A null `location` means none.
struct Case {
    const char* text;
    const char* title;
    Wall start;
    Wall end;
    bool hasDate = true;
    const char* location = nullptr;
    int firstWeekday = 1;
};

inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.text;
}

inline Instant at(const AppCalendar& cal, Wall w)
{
    return cal.date(w.y, w.mo, w.d, w.h < 0 ? 0 : w.h, w.mi);
}

/// Checks one parse against its case: all seven fields.
inline void expectParse(const Case& c, Instant now, DateParser::Language language)
{
    SCOPED_TRACE(testing::Message() << "line '" << c.text << "'");
    const AppCalendar cal(c.firstWeekday);
    const ParsedEvent p = DateParser::parse(QString::fromUtf8(c.text), now, cal, language);
    EXPECT_EQ(p.title, QString::fromUtf8(c.title));
    if (c.location)
        EXPECT_EQ(p.location, std::optional(QString::fromUtf8(c.location)));
    else
        EXPECT_EQ(p.location, std::nullopt);
    EXPECT_EQ(p.hasDate, c.hasDate);
    const bool timed = c.start.h >= 0;
    EXPECT_EQ(p.hasTime, timed);
    EXPECT_EQ(p.isAllDay, !timed);
    ASSERT_TRUE(p.start && p.end);
    EXPECT_EQ(*p.start, at(cal, c.start)) << "start " << cal.parts(*p.start).month << "/" << cal.parts(*p.start).day
                                          << " " << cal.parts(*p.start).hour << ":" << cal.parts(*p.start).minute;
    const Instant end = timed ? at(cal, c.end) : cal.add(CalUnit::Day, 1, at(cal, c.end)).addMs(-1000);
    EXPECT_EQ(*p.end, end) << "end " << cal.parts(*p.end).month << "/" << cal.parts(*p.end).day << " "
                           << cal.parts(*p.end).hour << ":" << cal.parts(*p.end).minute;
}

} // namespace parsetest
