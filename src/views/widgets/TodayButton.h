#pragma once

#include "kit/widgets/SegmentButton.h"
#include "views/widgets/GoToDatePopover.h"

#include <QPointer>
#include <functional>

class AppModel;
class QTimer;

/// The middle button of the pane's navigation capsule. A click brings the pane to today; pressing it for
/// 0.4 s (moving at most 10 points) opens the go-to-date popover under it instead. The popover follows the
/// model's `askingDate`, whoever sets it, and clears it when it closes.
class TodayButton : public SegmentButton {
    Q_OBJECT
public:
    /// Makes the popover's content for the model and the action that closes it.
    using SheetFactory = std::function<QWidget*(AppModel& model, std::function<void()> close)>;

    static constexpr int kLongPressMs = 400;
    static constexpr double kLongPressSlop = 10;

    explicit TodayButton(AppModel& model, QWidget* parent = nullptr);
    ~TodayButton() override;

    /// The go-to-date content the popover shows; the go-to-date sheet unless another is given.
    static void setSheetFactory(SheetFactory factory);

    bool longFired() const { return m_longFired; }
    GoToDatePopover* popover() const { return m_popover; }
    /// What the long press does once held long enough (the timer calls it).
    void fireLongPress();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void clicked();
    void followAskingDate();

    AppModel& m_model;
    QTimer* m_hold = nullptr;
    QPointF m_pressAt;
    bool m_longFired = false;
    QPointer<GoToDatePopover> m_popover;
};
