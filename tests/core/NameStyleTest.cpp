/*
 * Checks that `nameStyle` gives a telephone sign the text selector U+FE0E, replacing an emoji
 * selector if present, and leaves the other samples unchanged.
 */
#include "core/NameStyle.h"

#include <gtest/gtest.h>

TEST(NameStyle, TextPresentationForSymbols)
{
    const std::pair<const char32_t*, const char32_t*> cases[] = {
        {U"\u260E", U"\u260E\uFE0E"},
        {U"\u260E\uFE0F", U"\u260E\uFE0E"},
        {U"\U0001F389", U"\U0001F389"},
        {U"\u00A9", U"\u00A9"},
        {U"#1", U"#1"},
        {U"", U""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(nameStyle(QString::fromUcs4(in)), QString::fromUcs4(out));
}
