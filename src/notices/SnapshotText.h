#pragma once

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

/// Where the entries of a stored snapshot's top-level "events" array lie in its text, so that they can be parsed
/// a few at a time: parsed whole, a busy store's snapshot takes several times its size as a document.
struct SnapshotText {
    /// The array's "[" and "]".
    qsizetype open = 0;
    qsizetype close = 0;
    /// Each entry's text, [first, last).
    std::vector<std::pair<qsizetype, qsizetype>> entries;

    /// None when the text is not an object with one "events" array at its top, written plainly (the whole
    /// document is parsed then, which tells a broken text from one written some other way).
    static std::optional<SnapshotText> of(const QByteArray& json);
};
