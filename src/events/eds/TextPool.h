#pragma once

#include <QString>

#include <mutex>
#include <unordered_set>

namespace Eds {

/// One copy of each text that many events repeat (a weekly meeting's title, "Zoom" as a place), shared by
/// every event that says it, and each held in no more room than it needs. It keeps what it holds for as long as
/// it lives, so it takes only short texts and only so many of them: past that, texts are kept as they come.
class TextPool {
public:
    static constexpr qsizetype kMaxTexts = 4096;
    static constexpr qsizetype kMaxLength = 200;

    /// The pool's copy of `text`, taken in when there is room.
    QString shared(QString text);
    qsizetype size() const;

    /// The pool of the mirrored events.
    static TextPool& events();

private:
    /// FNV-1a over the UTF-16 units: the texts are short, and with Qt's seeded string hash the pool made reading a
    /// calendar's events a quarter slower.
    struct Hash {
        size_t operator()(const QString& text) const noexcept;
    };

    mutable std::mutex m_lock;
    std::unordered_set<QString, Hash> m_texts;
};

} // namespace Eds
