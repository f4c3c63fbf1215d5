/*
 * Checks colour conversion between hex text, component values and hue, saturation and value. Text
 * goes in through `fromHex`, and the tests compare either the text that comes back or the
 * coordinates in between, so an error in one direction shows up against the other.
 */
#include "core/Color.h"
#include "events/CalendarPalette.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Color, EveryComponentValueSurvivesTheTextRoundTrip)
{
    for (int v = 0; v < 256; ++v) {
        // Multiplying by 7, which shares no factor with 256, takes the third component through all
        // 256 values as well. For v = 200 the text is #C83778: 200, 55 and 1400 mod 256 = 120.
        const QString text = QString::asprintf("#%02X%02X%02X", v, 255 - v, (v * 7) % 256);
        const auto c = Color::fromHex(text);
        ASSERT_TRUE(c) << qPrintable(text);
        EXPECT_EQ(c->hexString(), text);
    }
}

TEST(Color, ComponentsOutsideTheRangeAreClamped)
{
    // Not-a-number has to end up as 0 here, just as the negative component does.
    EXPECT_EQ(Color::rgb(-0.5, 2.0, std::nan(""), 1).hexString(), QStringLiteral("#00FF00"));
}

TEST(Color, HsvCoordinates)
{
    struct Case {
        const char* hex;
        double h, s, v;
    };
    // Hue is a fraction of a full turn. In #FF8000 green stands 128/255 of the way through the
    // first sixth, and #804040 has saturation (128 - 64) / 128 = 0.5.
    const Case cases[] = {
        {"#000000", 0, 0, 0},
        {"#FFFFFF", 0, 0, 1},
        {"#808080", 0, 0, 128 / 255.0},
        {"#FF0000", 0, 1, 1},
        {"#00FF00", 1 / 3.0, 1, 1},
        {"#0000FF", 2 / 3.0, 1, 1},
        {"#FF00FF", 5 / 6.0, 1, 1}, // magenta: the hue wraps below 0 before it is taken mod 1
        {"#FF8000", 128 / 255.0 / 6, 1, 1},
        {"#804040", 0, 0.5, 128 / 255.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const Color::Hsv hsv = Color::fromHex(QString::fromLatin1(c.hex))->hsv();
        EXPECT_NEAR(hsv.h, c.h, 1e-12);
        EXPECT_NEAR(hsv.s, c.s, 1e-12);
        EXPECT_NEAR(hsv.v, c.v, 1e-12);
    }
}

TEST(Color, HsvRoundTripKeepsTheText)
{
    QStringList texts{QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), QStringLiteral("#FF00FF")};
    for (const CalendarPalette::Choice& choice : CalendarPalette::colors())
        texts << choice.hex;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const Color c = *Color::fromHex(text);
        const Color back = Color::fromHsv(c.hsv(), 0.5);
        EXPECT_EQ(back.hexString(), text);
        EXPECT_EQ(back.a, 0.5);
    }
    // A full turn is the same hue.
    EXPECT_EQ(Color::fromHsv({1.0, 1, 1}).hexString(), QStringLiteral("#FF0000"));
    // A negative hue wraps too: -1/3 becomes 2/3, which is blue.
    EXPECT_EQ(Color::fromHsv({-1.0 / 3, 1, 1}).hexString(), QStringLiteral("#0000FF"));
}
