#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class DayTicks;
class PrefsStore;
class QDialog;
class QWidget;

/// The calendar window's life beside the process's: closing it only hides it and Plenna keeps running until it
/// quits; its frame is kept between runs (never in automation mode); the first-run sheet is offered once per
/// version and place, holding back the permission prompts it asks for itself.
class ShellLife : public QObject {
    Q_OBJECT
public:
    /// The preferences key of the calendar window's saved frame.
    static constexpr const char* kFrameKey = "PlennaMain";

    ShellLife(QWidget& window, PrefsStore& prefs, bool automation, QObject* parent = nullptr);

    /// Puts the window where it was when last hidden or quit; nothing in automation mode or without a frame.
    void restoreFrame();
    void saveFrame();

    /// Whether to offer the first-run sheet at this launch; when it is offered, the prompts of the kinds not
    /// asked yet are held back for the sheet.
    bool decideOnboarding(const QStringList& arguments);
    /// Shows the first-run sheet on `parent`; a second request while it is open is ignored.
    void showOnboarding(QWidget& parent);
    bool onboardingShown() const { return !m_onboarding.isNull(); }

    /// Runs `reload` when the app comes to the front, except the first time when the window is already shown
    /// (the launch has just loaded). The window system may report a burst of activations (each focus change on
    /// X11), so the reload waits until they have settled for `settleMs`.
    void reloadOnActivation(std::function<void()> reload, int settleMs = kActivationSettleMs);
    /// The app came to the front.
    void activated();
    static constexpr int kActivationSettleMs = 500;

    /// Connects the computer's wake and the time-zone service (system bus) to `ticks`.
    static void watchSystem(DayTicks& ticks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    PrefsStore& m_prefs;
    bool m_automation;
    QPointer<QDialog> m_onboarding;
    QTimer m_activation;
    std::function<void()> m_reload;
    bool m_returned = false;
};
