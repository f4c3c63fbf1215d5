#include "settings/JsonPrefsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

JsonPrefsStore::JsonPrefsStore(const QString& path) : m_path(path)
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (doc.isObject())
        m_values = doc.object();
    else if (!doc.isNull())
        qWarning().noquote() << QStringLiteral("preferences file is not an object, starting empty: ") + m_path;
}

QJsonValue JsonPrefsStore::value(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void JsonPrefsStore::setValue(const QString& key, const QJsonValue& value)
{
    std::lock_guard lock(m_mutex);
    if (value.isUndefined())
        m_values.remove(key);
    else
        m_values.insert(key, value);
    write();
}

void JsonPrefsStore::remove(const QString& key)
{
    std::lock_guard lock(m_mutex);
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    write();
}

void JsonPrefsStore::clear()
{
    std::lock_guard lock(m_mutex);
    m_values = QJsonObject();
    write();
}

void JsonPrefsStore::write()
{
    if (m_path.isEmpty())
        return;
    // Preferences have no failure path for their callers: a failed write is logged and the values stay in memory.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented)) < 0 ||
        !file.commit())
        qWarning().noquote() << QStringLiteral("cannot write the preferences file ") + m_path + QStringLiteral(": ") +
                                    file.errorString();
}
