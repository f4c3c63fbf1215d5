#pragma once

#include "input/CachedRegex.h"

#include <QList>

/// The compiled patterns of the English date rules, made once on first use. Each pattern carries a start filter
/// that names where a match can begin, so a long line is searched only where it could match.
struct EnglishPatterns {
    static const EnglishPatterns& instance();

    CachedRegex location;
    CachedRegex timeRange;
    CachedRegex noonMidnight;
    CachedRegex singleTime;
    CachedRegex numericRange;
    CachedRegex monthNameRange;
    CachedRegex isoDate;
    CachedRegex numericWithYear;
    CachedRegex monthNameDay;
    CachedRegex dayMonthName;
    CachedRegex numericDate;
    CachedRegex inDays;
    CachedRegex daysLater;
    CachedRegex monthEnd;
    CachedRegex dayAfterTomorrow;
    CachedRegex tomorrow;
    CachedRegex today;
    CachedRegex weekday;
    CachedRegex weekAfterNext;
    CachedRegex nextWeek;
    CachedRegex dayOfMonth;
    CachedRegex cleanup;

    QList<const CachedRegex*> all() const;

private:
    EnglishPatterns();
};
