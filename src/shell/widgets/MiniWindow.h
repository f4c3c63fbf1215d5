#pragma once

#include <QWidget>
#include <functional>

class MiniWindowView;

/// The floating mini window: 340 × 620, without a frame, above other windows, never in the task bar, identified
/// as "mini". Closing it or pressing Escape only hides it (its content, text and scroll positions stay), and so
/// does losing the focus to another window.
class MiniWindow : public QWidget {
    Q_OBJECT
public:
    explicit MiniWindow(QWidget* parent = nullptr);

    /// The content; the window takes it over.
    void setView(MiniWindowView* view);
    MiniWindowView* view() const { return m_view; }

    /// What closing and Escape do instead of closing (the controller hides the window).
    std::function<void()> closeHook;
    /// Called when the window is no longer the active one.
    std::function<void()> resignHook;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    MiniWindowView* m_view = nullptr;
};
