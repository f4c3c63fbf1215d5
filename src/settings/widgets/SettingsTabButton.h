#pragma once

#include "settings/SettingsTab.h"

#include <QAbstractButton>

/// One button of the settings window's tab bar: the tab's icon over its label, tinted in the accent colour
/// while selected. The whole 118 × 58 frame (times the text scale) takes clicks.
class SettingsTabButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsTabButton(SettingsTab tab, QWidget* parent = nullptr);

    SettingsTab tab() const { return m_tab; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsTab m_tab;
    bool m_selected = false;
};
