/*
 * Loads a JSON object once, at construction, then answers readings from memory and writes the
 * whole object back after a change. read() settles m_state, which decides what the first write()
 * does: replace the file, move it aside first, or leave the path alone. value() and the changing
 * methods take m_mutex; write() and keepAside() take no lock and rely on the caller's, since
 * locking the same std::mutex twice would deadlock.
 */
#include "settings/JsonPrefsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kAsideNames = 100;

void warn(const QString& path, const QString& what)
{
    qWarning().noquote() << QStringLiteral("preferences file ") + path + QStringLiteral(": ") + what;
}

} // namespace

JsonPrefsStore::JsonPrefsStore(const QString& path) : m_path(path)
{
    if (!m_path.isEmpty())
        read();
}

void JsonPrefsStore::read()
{
    // Looked at before it is opened: opening a pipe would wait for a writer, and a device never ends.
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0) {
        // Nothing at the path is a normal first start: m_state stays Usable and the first change
        // creates the file.
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        m_state = FileState::LeaveAlone;
        warn(m_path, QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral("; keeping preferences in memory"));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        m_state = FileState::LeaveAlone;
        warn(m_path, QStringLiteral("not a regular file; keeping preferences in memory"));
        return;
    }
    // An empty file holds nothing to keep, so it counts like a missing one and is replaced at the
    // next write.
    if (st.st_size == 0)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = FileState::KeepAside;
        warn(m_path, file.errorString() + QStringLiteral("; starting empty"));
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        m_state = FileState::KeepAside;
        warn(m_path, QStringLiteral("not a JSON object; starting empty"));
        return;
    }
    m_values = doc.object();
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

bool JsonPrefsStore::keepAside()
{
    // Tries the name plus .damaged, then .damaged-2 up to .damaged-100. Once all hundred are taken
    // it gives up and the file stays where it is.
    for (int n = 1; n <= kAsideNames; ++n) {
        const QString aside = m_path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged-%1").arg(n));
        const QFileInfo info(aside);
        // exists() follows links and is false for a link whose target is gone, so isSymLink() is
        // needed to see that the name is taken.
        if (info.exists() || info.isSymLink())
            continue;
        if (!QFile::rename(m_path, aside))
            return false;
        warn(m_path, QStringLiteral("kept aside as ") + aside);
        return true;
    }
    return false;
}

void JsonPrefsStore::write()
{
    if (m_path.isEmpty() || m_state == FileState::LeaveAlone)
        return;
    if (m_state == FileState::KeepAside) {
        if (!keepAside()) {
            warn(m_path, QStringLiteral("cannot be kept aside; not writing over it"));
            return;
        }
        // Without this the next change would move the freshly written file aside too. After a
        // failed move the state stays KeepAside, so the next change tries again.
        m_state = FileState::Usable;
    }
    // Preferences have no failure path for their callers: a failed write is logged and the values stay in memory.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented)) < 0 ||
        !file.commit())
        warn(m_path, QStringLiteral("cannot write: ") + file.errorString());
}
