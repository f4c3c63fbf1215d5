/*
 * Pins down three sets of shell rules that work on plain values, with no window or model: where a
 * tip bubble goes, which calendars are offered as targets and under what label, and how symbols in
 * names are styled. The geometry and the styling are checked as tables of input and expected
 * output, so a new rule needs one more row.
 */
#include "shell/HoverTipGeometry.h"
#include "shell/NameStyle.h"
#include "shell/TargetChoices.h"

#include <gtest/gtest.h>

TEST(HoverTipGeometry, ShowsOnlyCutOffTextAndPlacesTheBubble)
{
    using namespace HoverTipGeometry;
    struct Case {
        const char* name;
        QRectF label;
        double textWidth;
        double fontSize;
        double inset;
        double layerWidth;
        std::optional<QRectF> bubble;
    };
    // The first row rounds 107.6 up to 108 and compares it with 120 - 2 * 6 + 0.5 = 108.5, so no
    // bubble is expected. The second rounds to 109 and expects a width of 109 + 2 * 6 = 121.
    const Case cases[] = {
        {"fits: 108 <= 108.5", {100, 50, 120, 20}, 107.6, 13, 6, 800, std::nullopt},
        {"cut off: 109 > 108.5", {100, 50, 120, 20}, 108.7, 13, 6, 800, QRectF(100, 50, 121, 20)},
        {"inset 0: margin 4, starts 4 left", {100, 50, 50, 14}, 80, 13, 0, 800, QRectF(96, 50 - 2.5, 88, 19)},
        {"inset 7: starts at the label", {100, 50, 50, 24}, 80, 13, 7, 800, QRectF(100, 50, 94, 24)},
        {"near the right edge", {700, 50, 90, 20}, 150, 13, 6, 800, QRectF(800 - 162 - 4, 50, 162, 20)},
        {"wider than the layer", {10, 50, 90, 20}, 900, 13, 6, 800, QRectF(4, 50, 912, 20)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bubble(c.label, c.textWidth, c.fontSize, c.inset, c.layerWidth), c.bubble) << c.name;
}

TEST(TargetChoices, WritableCalendarsAndLabels)
{
    auto cal = [](const char* id, const char* src, const char* title, bool writable) {
        return CalInfo{
            QString::fromUtf8(id), CalendarRef{QString::fromUtf8(src), QString::fromUtf8(title)}, {}, writable};
    };
    const QList<CalInfo> all = {
        cal("1", "A", "Home", true), cal("2", "A", "Holidays", false), cal("3", "B", "Work", true)};
    const auto chosen = TargetChoices::calendars(all);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].id, "1");
    EXPECT_EQ(chosen[1].id, "3");
    EXPECT_TRUE(TargetChoices::calendars({all[1]}).isEmpty());
    EXPECT_EQ(TargetChoices::label(all[2]), QString::fromUtf8("Work（B）"));
    // The label keeps the emoji selector U+FE0F as it came, whereas nameStyle swaps it for U+FE0E.
    const CalendarRef emoji{QStringLiteral("A"), QString::fromUtf8("祝日\u260E\uFE0F")};
    EXPECT_EQ(TargetChoices::label(emoji), QString::fromUtf8("祝日\u260E\uFE0F（A）"));
}

TEST(NameStyle, TextPresentationForSymbols)
{
    // Each pair is input, then expected output. A symbol with a text form gains U+FE0E, or has its
    // U+FE0F replaced by it; the other inputs, the empty one included, come back unchanged.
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
