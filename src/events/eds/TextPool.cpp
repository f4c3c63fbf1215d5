#include "events/eds/TextPool.h"

namespace Eds {

QString TextPool::shared(QString text)
{
    if (text.isEmpty() || text.size() > kMaxLength)
        return text;
    std::lock_guard guard(m_lock);
    if (auto found = m_texts.find(text); found != m_texts.end())
        return *found;
    if (qsizetype(m_texts.size()) >= kMaxTexts)
        return text;
    // Read from UTF-8, a text has room for as many UTF-16 units as it had bytes: three times what kana need.
    text.squeeze();
    m_texts.insert(text);
    return text;
}

qsizetype TextPool::size() const
{
    std::lock_guard guard(m_lock);
    return qsizetype(m_texts.size());
}

size_t TextPool::Hash::operator()(const QString& text) const noexcept
{
    size_t h = 14695981039346656037ULL;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 1099511628211ULL;
    return h;
}

TextPool& TextPool::events()
{
    static TextPool pool;
    return pool;
}

} // namespace Eds
