#pragma once

#include <QString>

/// The system clipboard as the event commands see it: a count that rises whenever its content changes (by this
/// app or another one), and plain-text writing. A copy or cut of events writes nothing there; it keeps the count
/// so that a later paste can tell whether the user copied something else since.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    virtual int changeCount() const = 0;
    /// Puts the text on the clipboard; the count rises.
    virtual void writeText(const QString& text) = 0;
};
