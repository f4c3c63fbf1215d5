#pragma once

#include <QString>
#include <QUuid>
#include <optional>

/// The result line of a user command: done or error, the text shown, and the key of the undo entry when the line
/// offers an undo button. Every line made is a new line (its own random id), even with the same text.
struct Flash {
    enum class Kind { Done, Error };

    Flash(Kind kind, QString text, std::optional<QString> undoEventID = std::nullopt);

    Kind kind;
    QString text;
    std::optional<QString> undoEventID;
    QUuid id;

    /// Seconds the line stays: 12 for an error; 10 for a done line with an undo key, else 6.
    double lifetime() const;

    bool operator==(const Flash&) const = default;
};
