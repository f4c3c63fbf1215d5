#pragma once

#include "settings/PrefsStore.h"

#include <QJsonObject>
#include <mutex>

/// A preference store kept in one JSON file, rewritten atomically at every change. An empty path keeps the
/// values in memory only.
///
/// A file that cannot be read as preferences starts the store empty and is never lost: a regular file (damaged,
/// not an object, unreadable) is kept aside under its name plus ".damaged" (or ".damaged-2" …) before the first
/// change writes a new one; anything else at the path (a folder, a pipe, a device, a loop of links) is left
/// alone and the store keeps its values in memory.
class JsonPrefsStore : public PrefsStore {
public:
    explicit JsonPrefsStore(const QString& path);

    const QString& path() const { return m_path; }

    QJsonValue value(const QString& key) const override;
    void setValue(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;
    void clear() override;

private:
    enum class FileState { Usable, KeepAside, LeaveAlone };

    void read();
    void write();
    /// Renames the damaged file to a free name beside it; false when that fails.
    bool keepAside();

    QString m_path;
    FileState m_state = FileState::Usable;
    mutable std::mutex m_mutex;
    QJsonObject m_values;
};
