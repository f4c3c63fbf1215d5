#pragma once

#include "settings/AppDefaults.h"
#include "settings/HotKeyChoice.h"

#include <QList>
#include <QString>
#include <optional>

/// The preferences of this computer only; never in the settings file.
struct LocalPrefs {
    /// Cases in the order the text-size commands step through them.
    enum class TextSize { Standard, Large, XLarge };
    enum class Theme { Auto, Light, Dark };

    TextSize textSize = TextSize::Standard;
    Theme theme = Theme::Auto;
    /// Hours the day and week views fit into the window; none keeps the standard hour height.
    std::optional<int> visibleHours;
    /// The date item in the tray that opens the mini window.
    bool menuBarItem = true;
    HotKeyChoice hotKey = HotKeyChoice::None;

    bool operator==(const LocalPrefs&) const = default;

    /// Reads the five keys; anything missing or unknown takes the default.
    static LocalPrefs load(const PrefsStore& store = AppDefaults::store());
    /// Writes all five keys, every time.
    void save(PrefsStore& store = AppDefaults::store()) const;

    static QList<TextSize> textSizes();
    static QString rawValue(TextSize size);
    static std::optional<TextSize> textSizeFromRaw(const QString& raw);
    static QString label(TextSize size);
    /// 1.0, 1.1 or 1.2: the factor of every font of the type scale.
    static double scale(TextSize size);

    static QList<Theme> themes();
    static QString rawValue(Theme theme);
    static std::optional<Theme> themeFromRaw(const QString& raw);
    static QString label(Theme theme);
};
