#include "model/AppModel.h"

#include "core/L.h"

std::optional<int> AppModel::importFantasticalSets(const QList<FantasticalImportItem>& items)
{
    int count = 0;
    if (!commitSettings([&](AppSettings& s) { count = FantasticalCommit::apply(s, items); })) {
        // The sheet closes all the same: the line says why nothing came in.
        setFlash(Flash(Flash::Kind::Error,
                       L(QStringLiteral("読み込めませんでした（今のセットのファイルに問題があります）: %@"),
                         m_setsProblem.value_or(QString()))));
        return std::nullopt;
    }
    // The import cannot be undone, and an older entry could put back settings from before it.
    clearUndo();
    reloadEvents(false);
    setFlash(Flash(Flash::Kind::Done,
                   L(QStringLiteral("Fantastical からセットを%@つ読み込みました"), QString::number(count))));
    return count;
}
