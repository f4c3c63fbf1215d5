#pragma once

#include <QByteArray>

/// A look at a property list's bytes before the library parses them. The library parses nested arrays and
/// dictionaries by recursion, and a binary list may name one object many times, each copied in full: a small
/// hostile file could overflow the stack or fill the memory. Preference files are shallow and small.
class PlistShape {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr qint64 kMaxNodes = 1'000'000;

    /// Whether the list nests at most kMaxDepth deep and, fully expanded, has at most kMaxNodes values. A
    /// binary list whose tables cannot be read is refused; the XML form is judged by its tags alone.
    static bool isTame(const QByteArray& bytes);

private:
    static bool isTameBinary(const QByteArray& bytes);
    static bool isTameXml(const QByteArray& bytes);
};
