/*
 * Draws a tab's icon and text as one centred block and tints both by the selected state.
 * QAbstractButton supplies the click; the button does not select itself, its owner does so through
 * setSelected().
 */
#include "settings/widgets/SettingsTabButton.h"

#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

SettingsTabButton::SettingsTabButton(SettingsTab tab, QWidget* parent) : QAbstractButton(parent), m_tab(tab)
{
    setText(SettingsTabs::label(tab));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void SettingsTabButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize SettingsTabButton::sizeHint() const
{
    // A text scale of 1.25 gives 147.5 by 72.5, rounded to 148 by 73.
    return {static_cast<int>(std::lround(UIType::scaled(118))), static_cast<int>(std::lround(UIType::scaled(58)))};
}

void SettingsTabButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        p.fillPath(path, Theme::withOpacity(theme.accent, 0.14));
    }
    const QColor ink = m_selected ? theme.accent : theme.secondary;
    const QFont font = UIType::note();
    const double textH = QFontMetricsF(font).height();
    const double iconSize = 24;
    // Centres icon, gap and text together: in a box 58 high with text 16 high, top is (58 - 24 - 4
    // - 16) / 2 = 7 and the text starts at 35.
    const double top = (box.height() - iconSize - 4 - textH) / 2;
    p.setPen(ink);
    MIcon::draw(p,
                QRectF(0, top, box.width(), iconSize),
                SettingsTabs::icon(m_tab),
                iconSize,
                MaterialSymbols::font(iconSize, m_selected));
    p.setFont(font);
    p.drawText(QRectF(0, top + iconSize + 4, box.width(), textH), Qt::AlignCenter, text());
}
