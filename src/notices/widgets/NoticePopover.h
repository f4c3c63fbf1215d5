#pragma once

#include <QFrame>

/// The pop-up window that hangs under the notice badge with its arrow on the badge's bottom edge. Any dismissal
/// (Escape, a click outside) reports closed().
class NoticePopover : public QFrame {
    Q_OBJECT
public:
    NoticePopover(QWidget* content, QWidget* parent);

    /// Places the popover centred under `anchor` and shows it.
    void showUnder(QWidget* anchor);

    static constexpr int kArrow = 8;

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
