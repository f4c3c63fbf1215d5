/*
 * Registers the two icon fonts and turns icon names into something a painter can draw.
 * registerFonts() has to run before font() can find the shipped families, and it needs a running
 * QGuiApplication. A caller then takes the font from font() and the text from glyph(). When the
 * wanted form is missing, font() returns none and the caller draws a substitute.
 */
#include "kit/widgets/MaterialSymbols.h"

#include "kit/widgets/UIType.h"

#include <QFontDatabase>
#include <algorithm>
#include <mutex>

namespace {

// The order matters: registerFonts() pairs these by index with the outlined and then the filled
// family.
const char* const kResources[] = {":/fonts/MaterialSymbolsOutlined.ttf", ":/fonts/MaterialSymbolsOutlinedFill.ttf"};

} // namespace

QString MaterialSymbols::family()
{
    return QStringLiteral("Material Symbols Outlined");
}

QString MaterialSymbols::filledFamily()
{
    return QStringLiteral("Material Symbols Outlined Fill");
}

// The table is built on the first call and lives until the process ends, so the returned reference
// stays valid. A new icon needs its entry here and its glyph in the font subset.
const QHash<QString, char32_t>& MaterialSymbols::codepoints()
{
    // Keep in step with tools/make_icon_fonts.py, which subsets the fonts to these code points.
    static const QHash<QString, char32_t> table = {
        {QStringLiteral("account_circle"), 0xF20B},
        {QStringLiteral("add_circle"), 0xE990},
        {QStringLiteral("block"), 0xF08C},
        {QStringLiteral("check_circle"), 0xF0BE},
        {QStringLiteral("close"), 0xE5CD},
        {QStringLiteral("event_note"), 0xE616},
        {QStringLiteral("notifications"), 0xE7F5},
        {QStringLiteral("palette"), 0xE40A},
        {QStringLiteral("repeat"), 0xE040},
        {QStringLiteral("search"), 0xEF7A},
        {QStringLiteral("calendar_month"), 0xEBCC},
        {QStringLiteral("check_box"), 0xE9DE},
        {QStringLiteral("check_box_outline_blank"), 0xE835},
        {QStringLiteral("chevron_left"), 0xE5CB},
        {QStringLiteral("chevron_right"), 0xE5CC},
        {QStringLiteral("delete"), 0xE92E},
        {QStringLiteral("drag_indicator"), 0xE945},
        {QStringLiteral("swap_vert"), 0xE8D5},
        {QStringLiteral("edit"), 0xF097},
        {QStringLiteral("lock"), 0xE899},
        {QStringLiteral("bolt"), 0xEA0B},
        {QStringLiteral("right_panel_close"), 0xF705},
        {QStringLiteral("right_panel_open"), 0xF704},
        {QStringLiteral("layers"), 0xE53B},
        {QStringLiteral("settings"), 0xE8B8},
        {QStringLiteral("unfold_more"), 0xE5D7},
        {QStringLiteral("open_in_new"), 0xE89E},
        {QStringLiteral("expand_more"), 0xE5CF},
        {QStringLiteral("attach_file"), 0xE226},
        {QStringLiteral("upload_file"), 0xE9FC},
        {QStringLiteral("event_available"), 0xE614},
        {QStringLiteral("event_busy"), 0xE615},
        {QStringLiteral("schedule"), 0xEFD6},
        {QStringLiteral("keyboard_double_arrow_left"), 0xEAC3},
        {QStringLiteral("keyboard_double_arrow_right"), 0xEAC9},
        {QStringLiteral("refresh"), 0xE5D5},
        {QStringLiteral("task_alt"), 0xE2E6},
        {QStringLiteral("undo"), 0xE166},
        {QStringLiteral("warning"), 0xF083},
        // Named by the event editor and the settings window as well.
        {QStringLiteral("error"), 0xE000},
        {QStringLiteral("download"), 0xF090},
    };
    return table;
}

void MaterialSymbols::registerFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString families[] = {family(), filledFamily()};
        for (int i = 0; i < 2; ++i) {
            // Each family is checked separately, so one may come from the system and the other
            // from the resources.
            if (QFontDatabase::families().contains(families[i]))
                continue;
            // The result is not checked here; if loading fails, isAvailable() goes on returning
            // false for that form.
            QFontDatabase::addApplicationFont(QString::fromLatin1(kResources[i]));
        }
    });
}

bool MaterialSymbols::isAvailable(bool fill)
{
    // Asked afresh on each call, so the answer changes once registerFonts() has added the family.
    return QFontDatabase::families().contains(fill ? filledFamily() : family());
}

// Each form depends on its own family: a missing filled font gives none even if the outlined one
// is there.
std::optional<QFont> MaterialSymbols::font(double size, bool fill, double weight)
{
    if (!isAvailable(fill))
        return std::nullopt;
    QFont f = UIType::systemFont(size);
    f.setFamilies({fill ? filledFamily() : family()});
    // The fraction is dropped before the limits apply: 450.9 becomes 450, 50 becomes 100 and 1000
    // becomes 900.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(weight), 100, 900)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// For example, "close" gives the single character U+E5CD, while a name outside the table comes
// back unchanged.
QString MaterialSymbols::glyph(const QString& name)
{
    const auto it = codepoints().constFind(name);
    if (it == codepoints().constEnd())
        return name;
    const char32_t cp = it.value();
    return QString::fromUcs4(&cp, 1);
}

double MaterialSymbols::opticalSize(double size)
{
    // A size of 18 gives 20, 30 stays 30 and 60 gives 48.
    return std::clamp(size, 20.0, 48.0);
}
