/*
 * Ties colour updates to one shared signal object, with the owner as context so that the
 * connection ends with it.
 */
#include "kit/widgets/ThemeSignal.h"

#include <QWidget>

ThemeSignal& ThemeSignal::instance()
{
    static ThemeSignal signal;
    return signal;
}

void ThemeSignal::follow(QObject* owner, const std::function<void()>& apply)
{
    apply();
    connect(&instance(), &ThemeSignal::schemeChanged, owner, apply);
}

void ThemeSignal::tint(QWidget* widget, QPalette::ColorRole role, QColor Theme::*colour)
{
    follow(widget, [widget, role, colour] {
        // Starts from the widget's present palette, so its other roles are kept.
        QPalette p = widget->palette();
        p.setColor(role, Theme::current().*colour);
        widget->setPalette(p);
    });
}
