/*
 * Puts an icon and a label inside a flat QPushButton through a layout, leaving the button's own
 * text and icon unset. Colour and size therefore have to be handled here: a theme callback paints
 * both children, and the size hint comes from the layout.
 */
#include "settings/widgets/IconTextButton.h"

#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "settings/widgets/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>

IconTextButton::IconTextButton(const QString& icon,
                               double iconSize,
                               const QString& text,
                               const QFont& font,
                               int spacing,
                               Tone tone,
                               QWidget* parent)
    : QPushButton(parent), m_icon(new MIcon(icon, iconSize, false, 400, this)), m_label(new QLabel(text, this))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    m_label->setFont(font);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_icon);
    row->addWidget(m_label);
    row->addStretch(1);
    // The colour is looked up inside the callback, not captured, so a theme change brings the new
    // table's colour. Only the tone is fixed.
    ThemeSignal::follow(this, [this, tone] {
        const QColor colour = tone == Tone::Accent ? Theme::current().accent : Theme::current().red;
        for (QWidget* w : {static_cast<QWidget*>(m_icon), static_cast<QWidget*>(m_label)}) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, colour);
            pal.setColor(QPalette::ButtonText, colour);
            w->setPalette(pal);
        }
    });
}

// The text lives in the child label; QPushButton::text() stays empty.
QString IconTextButton::label() const
{
    return m_label->text();
}

// QPushButton would measure its own empty text and ignore the children, so the layout is asked
// instead.
QSize IconTextButton::sizeHint() const
{
    return layout()->sizeHint();
}
