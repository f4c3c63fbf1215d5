/*
 * Makes the labels and divider lines of the settings panes and keeps their colours in step with
 * the theme. A label carries its tone as a property, which is turned into a colour each time its
 * palette is set.
 */
#include "settings/widgets/SettingsText.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"

#include <QLabel>

namespace SettingsText {

namespace {

QColor colour(Tone tone)
{
    const Theme& theme = Theme::current();
    switch (tone) {
    case Tone::Primary:
        return theme.primary;
    case Tone::Secondary:
        return theme.secondary;
    case Tone::Tertiary:
        return theme.tertiary;
    case Tone::Error:
        return theme.red;
    }
    return theme.primary;
}

const char* const kToneProperty = "plennaTone";

} // namespace

QLabel* label(const QString& text, const QFont& font, Tone tone)
{
    auto* l = new QLabel(text);
    l->setFont(font);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    setTone(l, tone);
    return l;
}

void setTone(QLabel* label, Tone tone)
{
    // A missing property marks a label that does not follow the theme yet, so it is registered
    // once however often its tone changes.
    const bool first = !label->property(kToneProperty).isValid();
    label->setProperty(kToneProperty, static_cast<int>(tone));
    const auto apply = [label] {
        QPalette pal = label->palette();
        // Reads the tone from the property instead of capturing it: a label made Secondary and
        // later set to Error stays red after a theme change.
        pal.setColor(QPalette::WindowText, colour(static_cast<Tone>(label->property(kToneProperty).toInt())));
        label->setPalette(pal);
    };
    if (first)
        ThemeSignal::follow(label, apply);
    else
        apply();
}

QWidget* divider()
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    ThemeSignal::follow(line, [line] {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, Theme::current().separator);
        line->setPalette(pal);
    });
    return line;
}

} // namespace SettingsText
