/*
 * Walks the JSON text once, byte by byte, to find the top-level "events" array and the range of
 * each of its entries, without building a document. Only nesting depth, strings and their escapes
 * are tracked; what an entry holds is left to the code that parses it. The offsets count from the
 * start of the given bytes, so they fit only that same text.
 */
#include "notices/SnapshotText.h"

namespace {

// An empty range counts as blank, which is how "[]" and ",," are noticed.
bool blank(const QByteArray& json, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const char c = json.at(i);
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

} // namespace

std::optional<SnapshotText> SnapshotText::of(const QByteArray& json)
{
    qsizetype start = 0;
    while (start < json.size() && blank(json, start, start + 1))
        ++start;
    if (start == json.size() || json.at(start) != '{')
        return std::nullopt;
    SnapshotText out;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype stringStart = 0;
    QByteArrayView lastString;
    bool eventsValue = false; // after "events": at the top
    bool inEvents = false;
    bool found = false;
    qsizetype entryStart = 0;
    for (qsizetype i = start; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            // A backslash covers just the one character after it, so an escaped quote does not end
            // the string, while a quote after an escaped backslash does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                // A view of the raw bytes, not decoded: a key that spells "events" with escapes is
                // not recognised, and the result is then none.
                lastString = QByteArrayView(json).sliced(stringStart, i - stringStart);
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            stringStart = i + 1;
            break;
        case ':':
            // The string read last before a colon is its key. Depth 1 is the outer object itself,
            // so an "events" key inside a nested object does not count.
            if (depth == 1)
                eventsValue = lastString == "events";
            break;
        case '[':
        case '{':
            if (depth == 1 && c == '[' && eventsValue) {
                if (found)
                    return std::nullopt; // a second "events": the document decides which counts
                found = inEvents = true;
                out.open = i;
                entryStart = i + 1;
            }
            ++depth;
            break;
        case ']':
        case '}':
            if (--depth < 0)
                return std::nullopt;
            // The depth is already lowered here, so 1 means the array's own bracket has closed. In
            // {"events":[1,2]} open is 10, the entries are [11, 12) and [13, 14), and close is 14.
            if (inEvents && depth == 1) {
                if (blank(json, entryStart, i)) {
                    if (!out.entries.empty())
                        return std::nullopt; // a trailing comma
                } else {
                    out.entries.emplace_back(entryStart, i);
                }
                out.close = i;
                inEvents = false;
            }
            break;
        case ',':
            // Commas between entries stand at depth 2, those inside an entry deeper. A blank
            // stretch before one means a missing entry, as in "[,1]".
            if (inEvents && depth == 2) {
                if (blank(json, entryStart, i))
                    return std::nullopt;
                out.entries.emplace_back(entryStart, i);
                entryStart = i + 1;
            } else if (depth == 1) {
                eventsValue = false;
            }
            break;
        default:
            break;
        }
    }
    if (!found || inEvents || inString || depth != 0)
        return std::nullopt;
    return out;
}
