#include "events/eds/TextPool.h"

namespace Eds {

QString TextPool::shared(QString text)
{
    if (text.isEmpty() || text.size() > kMaxLength)
        return text;
    std::lock_guard guard(m_lock);
    if (auto found = m_texts.constFind(text); found != m_texts.cend())
        return *found;
    if (m_texts.size() >= kMaxTexts)
        return text;
    // Read from UTF-8, a text has room for as many UTF-16 units as it had bytes: three times what kana need.
    text.squeeze();
    m_texts.insert(text);
    return text;
}

qsizetype TextPool::size() const
{
    std::lock_guard guard(m_lock);
    return m_texts.size();
}

TextPool& TextPool::events()
{
    static TextPool pool;
    return pool;
}

} // namespace Eds
