#pragma once

#include <QSet>
#include <QString>

#include <mutex>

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
    mutable std::mutex m_lock;
    QSet<QString> m_texts;
};

} // namespace Eds
