#pragma once

#include <QAbstractButton>
#include <optional>

/// A selectable row naming one calendar set, with its key when it has one: filled with the accent colour
/// when selected, tinted while the pointer is over it.
class SetRow : public QAbstractButton {
    Q_OBJECT
public:
    SetRow(const QString& name, const std::optional<QString>& shortcut, bool selected, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<QString> m_shortcut;
    bool m_selected;
    bool m_hover = false;
};
