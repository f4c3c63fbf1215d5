#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

/// A small persistent key-value store for per-computer state. Values are JSON values, so a number stays a number
/// and a Boolean a Boolean between runs; the typed readings follow the usual preference-store conventions.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    /// Undefined when nothing is stored under the key.
    virtual QJsonValue value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QJsonValue& value) = 0;
    virtual void remove(const QString& key) = 0;
    /// Removes every key.
    virtual void clear() = 0;

    bool contains(const QString& key) const { return !value(key).isUndefined(); }
    /// The text stored under the key; none for a missing value or one of another kind.
    std::optional<QString> string(const QString& key) const;
    /// Numbers truncated toward zero, true as 1, texts by their leading decimal integer; 0 otherwise.
    qint64 integer(const QString& key) const;
    /// Booleans as they are, numbers other than 0, texts that start with Y, y, T, t or a digit 1–9 (after
    /// spaces, a sign and zeros); false otherwise, also when missing.
    bool boolean(const QString& key) const;
};
