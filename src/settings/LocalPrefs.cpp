/*
 * Converts this computer's preferences between typed fields and the values in a PrefsStore. save()
 * writes the enums by rawValue(), and load() finds them again by comparing the stored text with
 * the raw values of the listed cases, falling back to the default. The raw values are therefore a
 * storage format: changing one makes what was stored before read as the default. The labels play
 * no part in storage.
 */
#include "settings/LocalPrefs.h"

#include "core/L.h"
#include "settings/PrefKeys.h"

#include <algorithm>
#include <limits>

QList<LocalPrefs::TextSize> LocalPrefs::textSizes()
{
    return {TextSize::Standard, TextSize::Large, TextSize::XLarge};
}

QString LocalPrefs::rawValue(TextSize size)
{
    switch (size) {
    case TextSize::Standard:
        return QStringLiteral("standard");
    case TextSize::Large:
        return QStringLiteral("large");
    case TextSize::XLarge:
        return QStringLiteral("xlarge");
    }
    return {};
}

std::optional<LocalPrefs::TextSize> LocalPrefs::textSizeFromRaw(const QString& raw)
{
    // The match is exact, upper and lower case included. A case left out of textSizes() could be
    // saved but not read back.
    for (TextSize s : textSizes()) {
        if (rawValue(s) == raw)
            return s;
    }
    return std::nullopt;
}

QString LocalPrefs::label(TextSize size)
{
    switch (size) {
    case TextSize::Standard:
        return L(QStringLiteral("標準"));
    case TextSize::Large:
        return L(QStringLiteral("大"));
    case TextSize::XLarge:
        return L(QStringLiteral("特大"));
    }
    return {};
}

double LocalPrefs::scale(TextSize size)
{
    switch (size) {
    case TextSize::Standard:
        return 1.0;
    case TextSize::Large:
        return 1.1;
    case TextSize::XLarge:
        return 1.2;
    }
    return 1.0;
}

QList<LocalPrefs::Theme> LocalPrefs::themes()
{
    return {Theme::Auto, Theme::Light, Theme::Dark};
}

QString LocalPrefs::rawValue(Theme theme)
{
    switch (theme) {
    case Theme::Auto:
        return QStringLiteral("auto");
    case Theme::Light:
        return QStringLiteral("light");
    case Theme::Dark:
        return QStringLiteral("dark");
    }
    return {};
}

std::optional<LocalPrefs::Theme> LocalPrefs::themeFromRaw(const QString& raw)
{
    for (Theme t : themes()) {
        if (rawValue(t) == raw)
            return t;
    }
    return std::nullopt;
}

QString LocalPrefs::label(Theme theme)
{
    switch (theme) {
    case Theme::Auto:
        return L(QStringLiteral("自動"));
    case Theme::Light:
        return L(QStringLiteral("ライト"));
    case Theme::Dark:
        return L(QStringLiteral("ダーク"));
    }
    return {};
}

LocalPrefs LocalPrefs::load(const PrefsStore& store)
{
    LocalPrefs p;
    p.textSize = textSizeFromRaw(store.string(PrefKeys::textSize).value_or(QString())).value_or(TextSize::Standard);
    p.theme = themeFromRaw(store.string(PrefKeys::theme).value_or(QString())).value_or(Theme::Auto);
    // integer() gives 0 for a missing or unreadable value, and 0 or less leaves visibleHours
    // without a value. Too large a number is capped before the cast: 5000000000 becomes
    // 2147483647, where a plain cast would give 705032704.
    const qint64 hours = store.integer(PrefKeys::visibleHours);
    if (hours >= 1)
        p.visibleHours = static_cast<int>(std::min<qint64>(hours, std::numeric_limits<int>::max()));
    // boolean() gives false for a missing key, but the default here is true, so presence is asked
    // first.
    p.menuBarItem = store.contains(PrefKeys::menuBarItem) ? store.boolean(PrefKeys::menuBarItem) : true;
    p.hotKey = HotKeyChoices::fromRaw(store.string(PrefKeys::hotKey).value_or(QString())).value_or(HotKeyChoice::None);
    return p;
}

void LocalPrefs::save(PrefsStore& store) const
{
    store.setValue(PrefKeys::textSize, rawValue(textSize));
    store.setValue(PrefKeys::theme, rawValue(theme));
    // None is stored as 0, which load() turns back into none.
    store.setValue(PrefKeys::visibleHours, visibleHours.value_or(0));
    store.setValue(PrefKeys::menuBarItem, menuBarItem);
    store.setValue(PrefKeys::hotKey, HotKeyChoices::rawValue(hotKey));
}
