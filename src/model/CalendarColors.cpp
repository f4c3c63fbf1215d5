/*
 * Keeps two lists of the calendars, one as the store delivers them and one with the colours to
 * show. setRaw() sorts and stores the first but leaves the second alone, so recolor() has to
 * follow before new calendars appear. recolor() always starts from the store's list, so a preset
 * is not applied on top of an earlier one. Lookups by id read the shown list.
 */
#include "model/CalendarColors.h"

#include "model/DayTouch.h"

#include <QStringList>
#include <algorithm>

CalendarColors::CalendarColors(QObject* parent) : QObject(parent) {}

void CalendarColors::setRaw(QList<CalInfo> calendars)
{
    // Plain character order, not a localised one, so the order is the same on every computer.
    std::stable_sort(calendars.begin(), calendars.end(), [](const CalInfo& a, const CalInfo& b) {
        if (a.ref.source != b.ref.source)
            return a.ref.source < b.ref.source;
        return a.ref.title < b.ref.title;
    });
    m_raw = std::move(calendars);
}

void CalendarColors::recolor(const AppSettings& settings)
{
    const ColorPreset p = preset(settings);
    QList<CalInfo> shown;
    shown.reserve(m_raw.size());
    for (const CalInfo& raw : m_raw) {
        CalInfo cal = raw;
        const auto own = settings.calendarColors.constFind(raw.ref.key());
        // Stays empty when the user chose no colour or the saved text is not a valid colour; both
        // cases fall back to the store's colour below.
        std::optional<Color> color;
        if (own != settings.calendarColors.cend())
            color = Color::fromHex(*own);
        // A colour of the calendar's own is used as chosen; only the store's colours take the preset.
        cal.color = color ? *color : ColorPresets::apply(p, raw.color);
        shown << cal;
    }
    setShown(shown);
}

void CalendarColors::setShown(const QList<CalInfo>& calendars)
{
    // Equal lists stop here, so recolouring after an unrelated settings change sends no signal.
    if (m_shown == calendars)
        return;
    m_shown = calendars;
    Q_EMIT changed();
}

ColorPreset CalendarColors::preset(const AppSettings& settings)
{
    if (settings.colorPreset) {
        if (const std::optional<ColorPreset> p = ColorPresets::fromRaw(*settings.colorPreset))
            return *p;
    }
    return ColorPreset::Original;
}

Color CalendarColors::baseColor(const CalInfo& calendar, ColorPreset preset) const
{
    // The passed calendar may already carry a chosen colour, so the store's colour is looked up by
    // id. The calendar's own colour serves only when the id is not listed.
    for (const CalInfo& raw : m_raw) {
        if (raw.id == calendar.id)
            return ColorPresets::apply(preset, raw.color);
    }
    return ColorPresets::apply(preset, calendar.color);
}

QList<Color> CalendarColors::sampleColors() const
{
    QList<Color> out;
    QStringList seen;
    for (const CalInfo& raw : m_raw) {
        // Compared as hex text, so two calendars of the same colour give one sample, at the place
        // of the first.
        const QString hex = raw.color.hexString();
        if (seen.contains(hex))
            continue;
        seen << hex;
        out << raw.color;
    }
    return out;
}

Color CalendarColors::color(const QString& calendarID) const
{
    for (const CalInfo& c : m_shown) {
        if (c.id == calendarID)
            return c.color;
    }
    return systemGray();
}

QSet<QString> CalendarColors::readOnlyIDs() const
{
    QSet<QString> ids;
    for (const CalInfo& c : m_shown) {
        if (!c.writable)
            ids.insert(c.id);
    }
    return ids;
}
