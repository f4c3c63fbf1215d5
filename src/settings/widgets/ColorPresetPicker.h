#pragma once

#include "core/Color.h"
#include "events/ColorPreset.h"

#include <QList>
#include <QWidget>
#include <functional>

/// The colour moods side by side, each previewed on the first five calendar colours; the chosen one is ringed
/// in the accent colour.
class ColorPresetPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardW = 86;
    static constexpr int kCardH = 58;
    static constexpr int kPreviewCount = 5;

    ColorPresetPicker(std::function<void(ColorPreset)> pick, QWidget* parent = nullptr);

    void setSamples(const QList<Color>& samples);
    void setSelected(ColorPreset preset);
    ColorPreset selected() const { return m_selected; }
    QSize sizeHint() const override;
    /// The card of the preset at `index`.
    static QRect cardRect(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(ColorPreset)> m_pick;
    QList<Color> m_samples;
    ColorPreset m_selected = ColorPreset::Original;
};
