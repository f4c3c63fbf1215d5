#pragma once

#include "updates/widgets/UpdatePalette.h"

#include <QWidget>

/// The download's progress: a 6-point capsule track with the accent fill from the leading edge, at least as
/// wide as it is high.
class UpdateProgressBar : public QWidget {
    Q_OBJECT
public:
    UpdateProgressBar(double fraction, const UpdatePalette& palette, QWidget* parent = nullptr);

    /// The fill's width for a bar `width` wide: max(6, fraction × width), the fraction limited to 0…1.
    static double fillWidth(double fraction, double width);
    /// What assistive tools read: the whole percent followed by "%".
    static QString percentText(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    UpdatePalette m_palette;
};
