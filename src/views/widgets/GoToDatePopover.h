#pragma once

#include <QFrame>

/// The popover that hangs under the today button with its arrow on the button's bottom edge: a frameless
/// pop-up window around the go-to-date content. Any dismissal (Escape, a click outside) reports closed().
class GoToDatePopover : public QFrame {
    Q_OBJECT
public:
    GoToDatePopover(QWidget* content, QWidget* parent);

    /// Places the popover centred under `anchor` and shows it.
    void showUnder(QWidget* anchor);

    static constexpr int kArrow = 8;

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
