#pragma once

#include <QString>
#include <QUuid>
#include <optional>

/// The one text form of ids in the app's files: upper case, 8-4-4-4-12, no braces.
class UuidText {
public:
    static QString write(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }
    /// Exactly the 8-4-4-4-12 form in either case; none for anything else.
    static std::optional<QUuid> read(const QString& text);
};
