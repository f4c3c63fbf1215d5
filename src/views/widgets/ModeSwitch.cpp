/*
 * Creates one button for each mode in ViewModes::allCases() and animates a pill between them. A
 * click only emits modeChosen; the mark moves when setMode() is called. That call notes where the
 * pill is, switches the selection and the fonts, then runs m_slide, whose ticks blend m_from
 * towards pillTarget() into m_pill. Outside a slide m_pill is ignored and the pill's place follows
 * from the current button's geometry.
 */
#include "views/widgets/ModeSwitch.h"

#include "core/L.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/UIType.h"

#include <QVariantAnimation>
#include <cmath>
#include <numbers>

ModeSwitch::ModeSwitch(QWidget* parent) : SegmentCapsule(parent)
{
    setObjectName(QStringLiteral("modeSwitch"));
    for (ViewMode mode : ViewModes::allCases()) {
        auto* b = new SegmentButton(ViewModes::label(mode), QSize(56, 30), this);
        b->setObjectName(QStringLiteral("mode-") + ViewModes::rawValue(mode));
        b->setToolTip(L(QStringLiteral("%@で見る（%@）"), ViewModes::label(mode), ViewModes::keyHint(mode)));
        connect(b, &SegmentButton::clicked, this, [this, mode] { Q_EMIT modeChosen(mode); });
        addWidget(b);
        m_buttons.insert(mode, b);
    }
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double k = spring(v.toDouble() * kSlideMs / 1000.0);
        // Read anew on each tick, so a layout change during the slide still brings the pill to its
        // segment.
        const QRectF to = pillTarget();
        m_pill = QRectF(m_from.topLeft() + (to.topLeft() - m_from.topLeft()) * k,
                        m_from.size() + (to.size() - m_from.size()) * k);
        update();
    });
    connect(m_slide, &QVariantAnimation::finished, this, qOverload<>(&QWidget::update));
    setMode(m_mode, false);
}

double ModeSwitch::spring(double t)
{
    if (t <= 0)
        return 0;
    constexpr double kResponse = 0.3;
    constexpr double kDamping = 0.86;
    const double omega = 2 * std::numbers::pi / kResponse;
    const double decay = kDamping * omega;
    const double omegaD = omega * std::sqrt(1 - kDamping * kDamping);
    // At 0.42 s, when the slide ends, this gives about 1.001, so the final switch to the exact
    // target shows no jump.
    return 1 - std::exp(-decay * t) * (std::cos(omegaD * t) + decay / omegaD * std::sin(omegaD * t));
}

QRectF ModeSwitch::pillRect() const
{
    return isSliding() ? m_pill : pillTarget();
}

QRectF ModeSwitch::pillTarget() const
{
    const SegmentButton* b = m_buttons.value(m_mode);
    return b ? QRectF(b->geometry()).adjusted(2, 2, -2, -2) : QRectF();
}

bool ModeSwitch::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

void ModeSwitch::setMode(ViewMode mode, bool animate)
{
    const bool changed = mode != m_mode;
    // Must be read before m_mode changes and the slide stops, since pillRect() depends on both: a
    // change in mid-slide then starts from where the pill is now.
    const QRectF from = pillRect();
    m_mode = mode;
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setSelected(it.key() == mode);
    restyle();
    m_slide->stop();
    if (changed && animate && from.isValid()) {
        m_from = from;
        m_pill = from;
        m_slide->start();
    }
    update();
}

void ModeSwitch::restyle()
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setLabelFont(it.key() == m_mode ? UIType::bodyBold() : UIType::body());
}
