#pragma once

#include "core/Instant.h"
#include "events/ParsedEvent.h"

#include <QList>
#include <QString>

class AppCalendar;
class CachedRegex;

/// The English rules of the date parser ('Lunch with Ann tomorrow 12:30-1:30pm @Cafe'). It runs through the
/// same frame as the Japanese rules (see DateParser) and never fails.
class EnglishDateParser {
public:
    static ParsedEvent parse(const QString& text, Instant now, const AppCalendar& calendar);

    /// Every pattern of the English rule set (they are compiled once, on first use).
    static QList<const CachedRegex*> patterns();
};
