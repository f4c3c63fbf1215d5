// Feeds any line to the English date parser, as the quick input does with whatever is pasted or typed. The parse
// must never crash, trip a sanitizer or stall, and its result must be a valid event.
#include "core/AppCalendar.h"
#include "input/DateParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const AppCalendar calendar(2, QStringLiteral("Asia/Tokyo"));
    static const Instant now = calendar.date(2025, 6, 11, 10, 0);
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ParsedEvent event = DateParser::parse(line, now, calendar, DateParser::Language::English);
    if (!event.start || !event.end || !(*event.start < *event.end))
        std::abort();
    return 0;
}
