/*
 * Lays out one calendar as a fixed row of child widgets, with nothing to click or update: a change
 * of name, colour or state needs a new row. The swatch keeps the colour it was given, while the
 * lock is tinted through ThemeSignal.
 */
#include "shell/widgets/ShownRow.h"

#include "core/L.h"
#include "core/NameStyle.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/TargetMark.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "shell/widgets/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// A square of 12 with rounded corners in one colour. It paints itself because a plain widget has
// no rounded fill of its own.
class Swatch : public QWidget {
public:
    Swatch(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 3, 3);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
};

} // namespace

ShownRow::ShownRow(const QString& title, const QColor& color, bool locked, bool isTarget, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shownRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);
    row->addWidget(new Swatch(color, this));
    // Shortened in the middle, so names that differ at their start or their end can still be told
    // apart.
    auto* name = new ElidedLabel(nameStyle(title), Qt::ElideMiddle, this);
    name->setFont(UIType::body());
    row->addWidget(name);
    // Spare width goes here, which keeps the name beside its swatch and the lock and target mark
    // at the right edge.
    row->addStretch(1);
    if (locked) {
        auto* lock = new MIcon(QStringLiteral("lock"), 14, false, 400, this);
        lock->setToolTip(L(QStringLiteral("書き込めないカレンダー")));
        ThemeSignal::tint(lock, QPalette::WindowText, &Theme::tertiary);
        row->addWidget(lock);
    }
    if (isTarget)
        row->addWidget(new TargetMark(this));
}
