#pragma once

#include <QPushButton>

class MIcon;
class QLabel;

/// A plain button of an outlined icon and a text side by side, both in one colour of the colour table.
class IconTextButton : public QPushButton {
    Q_OBJECT
public:
    enum class Tone { Accent, Destructive };

    IconTextButton(const QString& icon,
                   double iconSize,
                   const QString& text,
                   const QFont& font,
                   int spacing,
                   Tone tone,
                   QWidget* parent = nullptr);

    QString label() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    MIcon* m_icon;
    QLabel* m_label;
};
