#pragma once

#include <QMainWindow>

/// The calendar window: 1360 × 820 at first, identified as "main", its title the period on show.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static constexpr int kWidth = 1360;
    static constexpr int kHeight = 820;

    /// Whether the window counts as the key window of the application.
    virtual bool isKeyWindow() const;
};
