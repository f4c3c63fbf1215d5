#pragma once

#include "kit/widgets/ArrowPopover.h"

/// The pop-up window that hangs under the notice badge, around the notice list.
class NoticePopover : public ArrowPopover {
    Q_OBJECT
public:
    NoticePopover(QWidget* content, QWidget* parent)
        : ArrowPopover(content, parent, QStringLiteral("notices"), QMargins(1, 1, 1, 1))
    {
    }
};
