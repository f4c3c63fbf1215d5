#pragma once

#include <QWidget>
#include <functional>

class Permissions;
class QDialog;
class QPushButton;
class QVBoxLayout;

/// The first-run sheet that walks through the permissions the app needs, one numbered step per kind with its
/// state and what to do about it. It re-reads the states every 2 seconds and when the app becomes active, so
/// a change made in the desktop's settings shows while it is open.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    OnboardingView(Permissions& permissions, std::function<void()> onClose, QWidget* parent = nullptr);

    /// Shows the view as a sheet of `window` named "onboarding"; closing it runs `onClose` and ends the sheet.
    static QDialog* showSheet(Permissions& permissions, QWidget* window, std::function<void()> onClose);

    /// "始める" once every needed kind is granted, else "あとで".
    QPushButton* closeButton() const { return m_close; }

private:
    void rebuild();

    Permissions& m_permissions;
    std::function<void()> m_onClose;
    QVBoxLayout* m_steps = nullptr;
    QWidget* m_stepsBox = nullptr;
    QPushButton* m_close = nullptr;
};
