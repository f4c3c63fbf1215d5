#pragma once

#include "shell/widgets/MainWindow.h"

/// The calendar window of automation mode: it always counts as the key window, also far off screen and while
/// the application is not active, and it draws itself as an active window, so captures look the same whatever
/// the window system does with focus.
class SnapshotWindow : public MainWindow {
    Q_OBJECT
public:
    explicit SnapshotWindow(QWidget* parent = nullptr);

    bool isKeyWindow() const override { return true; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawAsActive();
};
