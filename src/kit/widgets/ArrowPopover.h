#pragma once

#include <QFrame>
#include <QMargins>

/// A popover that hangs under its anchor with its arrow on the anchor's bottom edge: a frameless pop-up window
/// around one content widget, shown without a focus ring. Any dismissal (Escape, a click outside) reports
/// closed().
class ArrowPopover : public QFrame {
    Q_OBJECT
public:
    static constexpr int kArrow = 8;

    /// `padding` goes around the content inside the body (the arrow's height is added above).
    ArrowPopover(QWidget* content, QWidget* parent, const QString& name, QMargins padding);

    /// Places the popover centred under `anchor`, kept on the anchor's screen, and shows it.
    void showUnder(QWidget* anchor);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
