/*
 * Checks the colour presets from three sides: the raw texts and labels that identify them, the
 * colour each one yields, and the English entries for their labels and for the palette names.
 * Colours go in and out as hex texts, so a case covers parsing, the preset and formatting
 * together.
 */
#include "events/ColorPreset.h"
#include "core/L.h"
#include "events/CalendarPalette.h"

#include <QTranslator>

#include <gtest/gtest.h>

TEST(ColorPreset, RawValuesAndLabels)
{
    struct Case {
        ColorPreset preset;
        const char* raw;
        const char* label;
    };
    const Case cases[] = {
        {ColorPreset::Original, "original", "元の色"},
        {ColorPreset::Calm, "calm", "落ち着いた"},
        {ColorPreset::Vivid, "vivid", "くっきり"},
        {ColorPreset::Pastel, "pastel", "パステル"},
    };
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(ColorPresets::allCases().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(ColorPresets::allCases().at(i), c.preset);
        EXPECT_EQ(ColorPresets::rawValue(c.preset), QString::fromLatin1(c.raw));
        EXPECT_EQ(ColorPresets::fromRaw(QString::fromLatin1(c.raw)), c.preset);
        EXPECT_EQ(ColorPresets::label(c.preset), QString::fromUtf8(c.label));
    }
    // Matching is exact: a capital letter, an empty text, a trailing space or an unknown word
    // gives no preset.
    for (const char* other : {"Calm", "", "pastel ", "none"})
        EXPECT_FALSE(ColorPresets::fromRaw(QString::fromLatin1(other))) << other;
}

TEST(ColorPreset, AppliesToColourTexts)
{
    struct Case {
        ColorPreset preset;
        const char* in;
        const char* out;
    };
    // Calm brings D5 (213) to B5 (181) and FF (255) to D9 (217), about 0.85 of the brightness each
    // time. Pastel lifts even black, to 33.
    const Case cases[] = {
        {ColorPreset::Original, "#D50000", "#D50000"},
        {ColorPreset::Calm, "#D50000", "#B54848"},
        {ColorPreset::Vivid, "#D50000", "#E00000"},
        {ColorPreset::Pastel, "#D50000", "#E88080"},
        {ColorPreset::Pastel, "#000000", "#333333"},
        {ColorPreset::Calm, "#000000", "#000000"},
        // Saturation and brightness already at 1 stay at 1.
        {ColorPreset::Vivid, "#FF0000", "#FF0000"},
        {ColorPreset::Vivid, "#FFFFFF", "#FFFFFF"},
        {ColorPreset::Pastel, "#FFFFFF", "#FFFFFF"},
        // Greys keep hue and saturation 0; only brightness changes.
        {ColorPreset::Calm, "#FFFFFF", "#D9D9D9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " " + ColorPresets::rawValue(c.preset).toStdString());
        const Color in = *Color::fromHex(QString::fromLatin1(c.in));
        EXPECT_EQ(ColorPresets::apply(c.preset, in).hexString(), QString::fromLatin1(c.out));
    }
}

TEST(ColorPreset, KeepsAlphaAndLeavesColoursOutsideSrgbAlone)
{
    const Color seeThrough = Color::rgb(0.8, 0.2, 0.2, 0.25);
    for (ColorPreset p : ColorPresets::allCases())
        EXPECT_EQ(ColorPresets::apply(p, seeThrough).a, 0.25);

    // Components outside 0 to 1 together with convertible = false mark a colour that each preset
    // must return unchanged.
    Color outside = Color::rgb(1.2, -0.1, 0.5, 0.7);
    outside.convertible = false;
    for (ColorPreset p : ColorPresets::allCases())
        EXPECT_EQ(ColorPresets::apply(p, outside), outside) << ColorPresets::rawValue(p).toStdString();
}

TEST(ColorPreset, LabelsAndPaletteNamesHaveEnglishEntries)
{
    // The test owns the loaded translators and frees them with qDeleteAll at the end.
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    QStringList texts;
    for (ColorPreset p : ColorPresets::allCases())
        texts << ColorPresets::label(p);
    for (const CalendarPalette::Choice& c : CalendarPalette::colors())
        texts << c.name;
    // An entry counts as present when the result differs from the Japanese text, so a translation
    // identical to its source would fail too.
    for (const QString& text : texts)
        EXPECT_NE(translate(en, text), text) << qPrintable(text);
    EXPECT_EQ(translate(en, ColorPresets::label(ColorPreset::Calm)), QStringLiteral("Calm"));
    qDeleteAll(en);
}
