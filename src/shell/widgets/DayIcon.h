#pragma once

#include "core/AppCalendar.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <optional>

/// The app's icon while it runs: a calendar page with today's month on a red band and the day below it, so the
/// task switcher and the window list tell the date. refresh() sets it anew only when the date it shows changed
/// (or when forced); the tray item's small page is drawn here too.
class DayIcon {
public:
    /// What a new image is handed to; the default sets the application's window icon.
    using Setter = std::function<void(const QImage&)>;

    explicit DayIcon(Setter setter = {});

    /// Takes the year, month and day of `now` in `calendar`; unless `force` is set, stops when they are the ones
    /// last drawn. Returns whether an image was set.
    bool refresh(const AppCalendar& calendar, Instant now, bool force);

    /// The page of that month (1–12) and day, drawn on a 1024 × 1024 canvas and rendered `pixels` square.
    static QImage image(int month, int day, int pixels = 1024);
    /// The tray's 19 × 17 page outline with the day, in `ink`, at `scale` pixels per point.
    static QImage trayImage(int day, const QColor& ink, double scale = 2);

    /// The window icon's size: window managers show icons of at most a few hundred pixels, and X copies the
    /// icon into a property of 8 bytes a pixel, so a 1024-pixel page would hold some 20 MB for nothing.
    static constexpr int kWindowPixels = 256;

    static constexpr QColor kNavy{0x1D, 0x35, 0x57};
    static constexpr QColor kCream{0xF6, 0xF3, 0xEC};
    static constexpr QColor kRed{0xE6, 0x39, 0x46};

private:
    Setter m_setter;
    std::optional<DateParts> m_shown;
};
