/*
 * Loads attendee candidates on a pool thread and answers searches from the last published list.
 * loadIfNeeded() runs the loader and removes duplicates there, then queues publish() back to the
 * directory's own thread, which swaps the list in and emits changed(). The flags m_loading,
 * m_loaded and m_staleDuringLoad decide whether a later call reads again.
 */
#include "events/AttendeeDirectory.h"

#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace {

// Spaces of every kind and tabs; never line breaks.
bool horizontalBlank(QChar c)
{
    // The category includes the ideographic space U+3000, common in Japanese input, as well as the
    // no-break space.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedHorizontally(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && horizontalBlank(text.at(from)))
        ++from;
    while (to > from && horizontalBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// Code-point order: UTF-16 units would put characters beyond the basic plane before some within it.
bool codePointLess(const QString& a, const QString& b)
{
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.cbegin(), x.cend(), y.cbegin(), y.cend());
}

} // namespace

AttendeeDirectory::AttendeeDirectory(QObject* parent) : QObject(parent) {}

AttendeeDirectory& AttendeeDirectory::shared()
{
    // Built on the first call, so the thread making that call becomes the one on which publish()
    // runs.
    static AttendeeDirectory directory;
    return directory;
}

void AttendeeDirectory::loadIfNeeded()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    m_staleDuringLoad = false;
    QPointer<AttendeeDirectory> self(this);
    // The task carries its own copy of the loader, so a setLoader() during the load affects the
    // next one only.
    QThreadPool::globalInstance()->start([self, loader = m_loader] {
        const QList<AttendeeCandidate> read = loader ? unique(loader()) : QList<AttendeeCandidate>();
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self, read] {
                    if (self)
                        self->publish(read);
                },
                Qt::QueuedConnection);
    });
}

void AttendeeDirectory::publish(const QList<AttendeeCandidate>& candidates)
{
    m_all = candidates;
    m_loading = false;
    // A list that went stale while loading is still shown, but stays marked as not loaded so that
    // the next loadIfNeeded() reads again.
    m_loaded = !m_staleDuringLoad;
    Q_EMIT changed();
}

void AttendeeDirectory::invalidate()
{
    if (m_loading)
        m_staleDuringLoad = true;
    else
        m_loaded = false;
}

QList<AttendeeCandidate> AttendeeDirectory::unique(const QList<AttendeeCandidate>& candidates)
{
    QList<AttendeeCandidate> out;
    QSet<QString> seen;
    for (const AttendeeCandidate& c : candidates) {
        if (!seen.contains(c.id())) {
            seen.insert(c.id());
            out.append(c);
        }
    }
    return out;
}

QList<AttendeeCandidate> AttendeeDirectory::search(const QString& text, const QSet<QString>& excluding) const
{
    const QString q = trimmedHorizontally(text).toLower();
    // Without this, blank input would match everyone, since an empty string is a prefix of any
    // text.
    if (q.isEmpty())
        return {};
    // Ranks with positions in the list: sorting these keeps the candidates themselves in place.
    QList<std::pair<int, qsizetype>> ranked;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        const AttendeeCandidate& c = m_all[i];
        if (excluding.contains(c.id()))
            continue;
        const QString email = c.email.toLower();
        const QString name = c.name.value_or(QString()).toLower();
        const QString phonetic = c.phonetic.toLower();
        int rank = -1;
        // Rank 0 is a prefix of a whole field, 1 a prefix of a later word in the name, 2 a match
        // anywhere else. For the name "佐藤 花子", "佐" gives 0, "花" 1 and "子" 2.
        if (email.startsWith(q) || name.startsWith(q) || phonetic.startsWith(q)) {
            rank = 0;
        } else {
            const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return w.startsWith(q); }))
                rank = 1;
            else if (email.contains(q) || name.contains(q) || phonetic.contains(q))
                rank = 2;
        }
        if (rank >= 0)
            ranked.append({rank, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        // Compares addresses with their case kept, so within a rank "Zoe@" comes before "adam@".
        return codePointLess(m_all[a.second].email, m_all[b.second].email);
    });
    QList<AttendeeCandidate> out;
    for (qsizetype i = 0; i < ranked.size() && i < kMaxResults; ++i)
        out.append(m_all[ranked[i].second]);
    return out;
}
