#pragma once

#include "kit/widgets/ArrowPopover.h"

/// The popover that hangs under the today button with its arrow on the button's bottom edge, around the
/// go-to-date content.
class GoToDatePopover : public ArrowPopover {
    Q_OBJECT
public:
    GoToDatePopover(QWidget* content, QWidget* parent)
        : ArrowPopover(content, parent, QStringLiteral("goToDate"), QMargins(12, 12, 12, 12))
    {
    }
};
