#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

/// The old content of the pane laid over the new one and faded out with ease-out, so that the change of
/// mode reads as a cross-fade. It lets every pointer event through and removes itself when done.
class CrossFade : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 180;

    /// Starts fading `picture` out over `over`'s area (in `over`'s parent).
    CrossFade(const QPixmap& picture, QWidget* over);
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    double m_opacity = 1;
    QVariantAnimation* m_fade = nullptr;
};
