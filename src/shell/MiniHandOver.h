#pragma once

#include <QObject>
#include <functional>

class AppModel;
struct EventInfo;

/// Sheets and confirmations are shown on the main window only. When the model asks for one (an event to edit, a
/// new event, a deletion, a bulk deletion, a shift, the go-to-date question) while the mini window is up, the
/// mini window gives way: it hides and the main window comes forward. When the main window was not on screen, the
/// edit, the new event and the deletion are held back and handed to the model again 0.2 s later, once the main
/// window can present them; an event that is gone by then is not handed back.
class MiniHandOver : public QObject {
    Q_OBJECT
public:
    static constexpr int kRestoreMs = 200;

    struct Hooks {
        /// Whether the mini window is shown.
        std::function<bool()> miniShown;
        /// Hides the mini window.
        std::function<void()> hideMini;
        std::function<bool()> mainVisible;
        /// Brings the main window forward.
        std::function<void()> openMain;
        /// Runs `work` after `ms` milliseconds on the main thread.
        std::function<void(int ms, std::function<void()> work)> later;
    };

    /// Listens to the model from now on; the hand-over runs on the next turn of the event loop after a request.
    MiniHandOver(AppModel& model, Hooks hooks, QObject* parent = nullptr);

    /// The hand-over itself (what a request sets off).
    void run();

    /// Whether the occurrence is still in the store as it was read.
    static bool stillThere(AppModel& model, const EventInfo& event);

private:
    AppModel& m_model;
    Hooks m_hooks;
};
