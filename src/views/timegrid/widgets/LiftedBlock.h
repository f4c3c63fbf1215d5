#pragma once

#include "views/timegrid/widgets/EventBlock.h"

#include <QWidget>
#include <optional>

/// The one card being dragged in the time grid, shown above the canvas's cards with a shadow under it. It
/// takes no pointer input: the canvas that began the drag keeps following the pointer.
class LiftedBlock : public QWidget {
    Q_OBJECT
public:
    explicit LiftedBlock(QWidget* parent);

    /// Shows `block` at its place (the parent's coordinates), above its siblings; none hides it.
    void lift(const std::optional<EventBlock>& block);
    /// The card shown, while one is.
    const std::optional<EventBlock>& block() const { return m_block; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<EventBlock> m_block;
};
