#pragma once

#include "core/ViewMode.h"

#include "kit/widgets/SegmentCapsule.h"
#include <QHash>
#include <QRectF>

class QVariantAnimation;
class SegmentButton;

/// The view-mode switch of the pane's header: one 56 × 30 segment per mode on a capsule of the secondary
/// colour at 14 %, with the pill (the secondary colour at 32 %, inset 2 points) behind the current mode. When
/// the mode changes the pill slides to its new segment on a spring, or jumps there when motion is reduced.
class ModeSwitch : public SegmentCapsule {
    Q_OBJECT
public:
    explicit ModeSwitch(QWidget* parent = nullptr);

    SegmentButton* button(ViewMode mode) const { return m_buttons.value(mode); }
    ViewMode mode() const { return m_mode; }
    /// Marks `mode` as current; the pill moves with the spring when `animate`.
    void setMode(ViewMode mode, bool animate);
    /// The labels' fonts follow the text size: bold for the current mode.
    void restyle();
    /// Where the pill is drawn at this moment, and where it comes to rest.
    QRectF pillRect() const override;
    QRectF pillTarget() const;
    bool isSliding() const;

    /// The spring's position (0 → 1) after `t` seconds: response 0.3 s, damping fraction 0.86.
    static double spring(double t);
    /// How long the slide runs before the spring counts as settled.
    static constexpr int kSlideMs = 420;

Q_SIGNALS:
    void modeChosen(ViewMode mode);

private:
    QHash<ViewMode, SegmentButton*> m_buttons;
    ViewMode m_mode = ViewMode::Week;
    QRectF m_pill;
    QRectF m_from;
    QVariantAnimation* m_slide = nullptr;
};
