/*
 * Builds the value and label pairs for the menus. The lists are made anew at each call, so the
 * labels that go through L() are looked up each time.
 */
#include "settings/GeneralChoices.h"

#include "core/L.h"

namespace GeneralChoices {

// 45 stays in minutes; 90 splits into 1 hour and a rest of 30; 120 leaves no rest and shows hours
// alone.
QString duration(int minutes)
{
    if (minutes < 60)
        return L(QStringLiteral("%@分"), QString::number(minutes));
    if (minutes == 60)
        return L(QStringLiteral("1時間"));
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return L(QStringLiteral("%@時間"), QString::number(hours));
    return L(QStringLiteral("%@時間%@分"), QString::number(hours), QString::number(rest));
}

QList<Entry<int>> durations()
{
    QList<Entry<int>> out;
    for (int m : {15, 30, 45, 60, 90, 120})
        out.append({m, duration(m)});
    return out;
}

QList<Entry<int>> weekStarts()
{
    // The order is that of the menu, not of the numbers, so take the day from the value and never
    // from the index.
    return {{2, L(QStringLiteral("月曜日"))}, {1, L(QStringLiteral("日曜日"))}, {7, L(QStringLiteral("土曜日"))}};
}

QList<Entry<int>> dayStartHours()
{
    QList<Entry<int>> out;
    for (int h = 0; h < 24; ++h)
        out.append({h, QStringLiteral("%1:00").arg(h)});
    return out;
}

QList<Entry<std::optional<int>>> visibleHours()
{
    // The entry without a value stands for the standard height and comes first.
    QList<Entry<std::optional<int>>> out{{std::nullopt, L(QStringLiteral("標準（1時間を大きめに）"))}};
    for (int n : {6, 8, 10, 12, 16, 24})
        out.append({n, L(QStringLiteral("%@時間分"), QString::number(n))});
    return out;
}

QList<Entry<HotKeyChoice>> hotKeys()
{
    // In the labels, Ctrl from a value's name appears as Meta, Opt as Alt and Cmd as Ctrl. The key
    // texts do not go through L(), so they read the same in every language.
    return {{HotKeyChoice::None, L(QStringLiteral("なし"))},
            {HotKeyChoice::CtrlOptSpace, QStringLiteral("Meta+Alt+Space")},
            {HotKeyChoice::CtrlOptC, QStringLiteral("Meta+Alt+C")},
            {HotKeyChoice::CtrlOptCmdSpace, QStringLiteral("Ctrl+Meta+Alt+Space")}};
}

} // namespace GeneralChoices
