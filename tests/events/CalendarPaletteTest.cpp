/*
 * Pins the calendar colour choices: their number, three entries at fixed positions, and that no
 * name or hex text occurs twice. Each hex text must also come back unchanged after parsing and
 * formatting.
 */
#include "events/CalendarPalette.h"
#include "core/Color.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(CalendarPalette, SixteenNamedColoursInSheetOrder)
{
    const QList<CalendarPalette::Choice> colors = CalendarPalette::colors();
    ASSERT_EQ(colors.size(), 16);
    EXPECT_EQ(colors.first(), (CalendarPalette::Choice{QStringLiteral("トマト"), QStringLiteral("#D50000")}));
    EXPECT_EQ(colors.at(10), (CalendarPalette::Choice{QStringLiteral("グラファイト"), QStringLiteral("#616161")}));
    EXPECT_EQ(colors.last(), (CalendarPalette::Choice{QStringLiteral("コバルト"), QStringLiteral("#4285F4")}));

    QSet<QString> names;
    QSet<QString> hexes;
    for (const CalendarPalette::Choice& c : colors) {
        names.insert(c.name);
        hexes.insert(c.hex);
        // Every choice is a colour text as the app writes it.
        const auto color = Color::fromHex(c.hex);
        ASSERT_TRUE(color) << qPrintable(c.hex);
        EXPECT_EQ(color->hexString(), c.hex);
    }
    // A set drops duplicates, so 16 here means that no two choices share a name.
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(hexes.size(), 16);
}
