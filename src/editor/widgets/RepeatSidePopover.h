#pragma once

#include "kit/widgets/ArrowPopover.h"

/// A popover that opens beside the editor control it belongs to, its arrow on that control's trailing edge, so
/// the rows under the control stay in sight while a rule or an alert is chosen.
class RepeatSidePopover : public ArrowPopover {
    Q_OBJECT
public:
    RepeatSidePopover(QWidget* content, QWidget* parent, const QString& name, QMargins padding);

    /// Places the popover to the right of `anchor`, centred on it and kept on its screen, and shows it.
    void showBeside(QWidget* anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
};
