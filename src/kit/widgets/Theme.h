#pragma once

#include <QColor>

/// The app's fixed colour table, one for light and one for dark, so that drawing never depends on the
/// desktop's palette. Views take every semantic colour from here.
class Theme {
public:
    enum class Scheme { Light, Dark };

    QColor accent;
    /// Primary label text.
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor separator;
    QColor windowBackground;
    /// The ground below pages; the sidebar mixes it into the window background.
    QColor underPageBackground;
    /// The colour of an event whose calendar is unknown.
    QColor systemGrey;
    /// The current-time line and Sunday's day names.
    QColor red;
    /// Saturday's day names.
    QColor blue;

    static const Theme& light();
    static const Theme& dark();
    /// The table in use; light until the appearance is applied.
    static const Theme& current();
    static Scheme scheme();
    /// Switches the table; a real change is announced by ThemeSignal::schemeChanged().
    static void setScheme(Scheme scheme);

    /// `color` at `opacity` times its own alpha.
    static QColor withOpacity(QColor color, double opacity);
    /// The colour of a day's name or number: Saturday (weekday 7) blue, Sunday (1) red, any other day `other`.
    QColor weekday(int weekday, const QColor& other) const;
};
