#pragma once

#include "updates/widgets/UpdatePalette.h"

#include <QAbstractButton>

/// A button of the update window: `Main` filled with the accent, `Sub` on a light fill, `Text` without a fill.
class UpdateButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Main, Sub, Text };
    UpdateButton(const QString& text, Kind kind, const UpdatePalette& palette, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins padding() const;

    Kind m_kind;
    UpdatePalette m_palette;
};
