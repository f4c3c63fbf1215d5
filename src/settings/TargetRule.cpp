#include "settings/TargetRule.h"

#include "core/L.h"

#include <unicode/uchar.h>

TargetResult TargetRule::resolve(const std::optional<QString>& setDefault,
                                 const std::optional<QString>& globalDefault,
                                 const QString& kind,
                                 const Display& display,
                                 const Matches& matches)
{
    // No falling back to the global default: a set's default that is missing here is the user's to fix.
    const std::optional<QString> chosen = setDefault ? setDefault : globalDefault;
    if (!chosen)
        return TargetResult::problem(
            L(QStringLiteral("デフォルトの%@が決まっていません（左下の「設定」から選択してください）"), kind));

    const QString name = display ? display(*chosen) : *chosen;
    const QList<TargetCandidate> candidates = matches ? matches(*chosen) : QList<TargetCandidate>{};
    if (candidates.size() == 1) {
        if (candidates.first().writable)
            return TargetResult::ok(candidates.first().id);
        return TargetResult::problem(L(QStringLiteral("デフォルトの%@「%@」は書き込めません"), kind, name));
    }
    if (candidates.isEmpty())
        return TargetResult::problem(
            L(QStringLiteral("デフォルトの%@「%@」がこのコンピュータで見つかりません"), kind, name));
    // Never pick one of several: the user would not know where the item went.
    return TargetResult::problem(L(QStringLiteral("「%@」という%@が%@つあり、どれにするか決められません"),
                                   name,
                                   kind,
                                   QString::number(candidates.size())));
}

QString TargetRule::listKey(const QString& title)
{
    QString out;
    out.reserve(title.size());
    for (qsizetype i = 0; i < title.size();) {
        // One scalar at a time; an unpaired surrogate is kept as it is.
        qsizetype len = 1;
        char32_t u = title.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(title.at(i), title.at(i + 1));
            len = 2;
        }
        const UChar32 c = static_cast<UChar32>(u);
        const bool drop = u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) ||
                          (u_hasBinaryProperty(c, UCHAR_EMOJI) && c > 0x238C) ||
                          u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) || c == 0x200D || c == 0xFE0F;
        if (!drop)
            out += QStringView(title).mid(i, len);
        i += len;
    }
    // Canonically equivalent titles (a precomposed kana against kana and a combining mark) give one key, so keys
    // compare with plain equality; compatibility forms such as full-width letters stay apart.
    return out.normalized(QString::NormalizationForm_C);
}
