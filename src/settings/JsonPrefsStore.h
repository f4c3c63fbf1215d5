#pragma once

#include "settings/PrefsStore.h"

#include <QJsonObject>
#include <mutex>

/// A preference store kept in one JSON file, rewritten atomically at every change. An empty path keeps the
/// values in memory only. A file that cannot be read starts the store empty; it is replaced at the first change.
class JsonPrefsStore : public PrefsStore {
public:
    explicit JsonPrefsStore(const QString& path);

    const QString& path() const { return m_path; }

    QJsonValue value(const QString& key) const override;
    void setValue(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;
    void clear() override;

private:
    void write();

    QString m_path;
    mutable std::mutex m_mutex;
    QJsonObject m_values;
};
