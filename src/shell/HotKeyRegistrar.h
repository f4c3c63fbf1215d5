#pragma once

#include "settings/HotKeyChoice.h"

#include <QKeyCombination>
#include <QObject>
#include <functional>
#include <optional>

/// Keeps the global key of the mini window in line with the chosen HotKeyChoice: releases the old key and grabs
/// the new one, and remembers whether that worked. A key that another program holds is tried again when the user
/// chooses it again and, quietly, on every retryQuietly() (the minute tick), so a key freed later starts working
/// without a detour through another choice.
class HotKeyRegistrar : public QObject {
    Q_OBJECT
public:
    enum class State {
        /// No key chosen.
        Off,
        Registered,
        /// Another program holds the key.
        Failed,
        /// The desktop lets no program take a global key (a Wayland session without X11).
        Unavailable,
    };
    /// Grabs the key; false when it is taken.
    using Grab = std::function<bool(QKeyCombination)>;
    using Release = std::function<void()>;

    /// `available` false: nothing is ever grabbed and every choice but none is Unavailable.
    HotKeyRegistrar(Grab grab, Release release, bool available, QObject* parent = nullptr);
    ~HotKeyRegistrar() override;

    /// The app's registrar while there is one (none in automation mode); the settings window shows its state.
    static HotKeyRegistrar* current();

    /// The keys of a choice; none for none.
    static std::optional<QKeyCombination> combo(HotKeyChoice choice);
    /// The label the settings show for a choice.
    static QString label(HotKeyChoice choice);
    /// The error line of a key that could not be taken.
    static QString failureText(HotKeyChoice choice);

    /// Applies a (possibly unchanged) choice of the preferences. An unchanged choice that works is left alone; an
    /// unchanged one that failed is tried again. A failure is reported through onFailure.
    void apply(HotKeyChoice choice);
    /// Tries a failed choice again without reporting a failure again.
    void retryQuietly();

    State state() const { return m_state; }
    HotKeyChoice choice() const { return m_choice; }

    /// Called with the error line when a grab fails.
    std::function<void(const QString&)> onFailure;

Q_SIGNALS:
    void stateChanged();

private:
    void attempt(bool report);
    void setState(State state);

    Grab m_grab;
    Release m_release;
    bool m_available;
    HotKeyChoice m_choice = HotKeyChoice::None;
    bool m_applied = false;
    bool m_holding = false;
    State m_state = State::Off;
};
