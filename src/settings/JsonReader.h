#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

/// A record that does not have the shape the app expects; the message names the member.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// Strict reading of one JSON object of the app's own files. A member that is present with a value of the wrong
/// kind throws JsonReadError, so a damaged file is reported instead of being read halfway and later written back
/// without what it held. Optional members treat null like absence; members not asked for are ignored.
class JsonReader {
public:
    /// `path` names the object in messages ("sets[2]"); empty for the top level.
    JsonReader(const QJsonValue& value, const QString& path);

    const QJsonObject& object() const { return m_object; }
    /// Whether the member is present with a value other than null.
    bool has(const QString& name) const;

    QString requiredString(const QString& name) const;
    std::optional<QString> optionalString(const QString& name) const;
    std::optional<int> optionalInt(const QString& name) const;
    std::optional<bool> optionalBool(const QString& name) const;
    std::optional<QStringList> optionalStringList(const QString& name) const;
    /// The value of a member that must be present and not null.
    QJsonValue required(const QString& name) const;
    /// An array member; throws when it is absent or not an array.
    QJsonArray requiredArray(const QString& name) const;
    std::optional<QJsonArray> optionalArray(const QString& name) const;
    std::optional<QJsonObject> optionalObject(const QString& name) const;

    /// The path of a member, for nested readers and messages.
    QString memberPath(const QString& name) const;

    /// Integers are JSON numbers without a fraction that fit an int; 60.0 counts as 60.
    static std::optional<int> toInt(const QJsonValue& value);
    static QString text(const QJsonValue& value, const QString& path);
    [[noreturn]] static void fail(const QString& path, const QString& expected);

private:
    QJsonObject m_object;
    QString m_path;
};
