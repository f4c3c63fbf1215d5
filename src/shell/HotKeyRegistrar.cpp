/*
 * Holds at most one global key through the two callbacks given at construction. Both apply and
 * retryQuietly go through attempt, which lets go of the held key, grabs the one for m_choice and
 * records the outcome with setState. The flag passed to attempt decides whether a failed grab
 * reaches onFailure.
 */
#include "shell/HotKeyRegistrar.h"

#include "core/L.h"
#include "settings/GeneralChoices.h"

#include <QPointer>

namespace {

QPointer<HotKeyRegistrar>& live()
{
    // The pointer clears itself when the registrar is destroyed, so current() then returns null.
    static QPointer<HotKeyRegistrar> registrar;
    return registrar;
}

} // namespace

HotKeyRegistrar::HotKeyRegistrar(Grab grab, Release release, bool available, QObject* parent)
    : QObject(parent), m_grab(std::move(grab)), m_release(std::move(release)), m_available(available)
{
    live() = this;
}

HotKeyRegistrar::~HotKeyRegistrar()
{
    if (m_holding && m_release)
        m_release();
}

HotKeyRegistrar* HotKeyRegistrar::current()
{
    return live().data();
}

std::optional<QKeyCombination> HotKeyRegistrar::combo(HotKeyChoice choice)
{
    // Control is the Meta key here and Command is Control, as everywhere in the app.
    switch (choice) {
    case HotKeyChoice::None:
        return std::nullopt;
    case HotKeyChoice::CtrlOptSpace:
        return QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_Space);
    case HotKeyChoice::CtrlOptC:
        return QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_C);
    case HotKeyChoice::CtrlOptCmdSpace:
        return QKeyCombination(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier, Qt::Key_Space);
    }
    return std::nullopt;
}

QString HotKeyRegistrar::label(HotKeyChoice choice)
{
    for (const auto& [value, text] : GeneralChoices::hotKeys()) {
        if (value == choice)
            return text;
    }
    return {};
}

QString HotKeyRegistrar::failureText(HotKeyChoice choice)
{
    return L(QStringLiteral(
                 "「%@」は、ほかで使われていて登録できませんでした（設定の「一般」で別のキーを選択してください）"),
             label(choice));
}

void HotKeyRegistrar::apply(HotKeyChoice choice)
{
    // Unavailable counts as settled, so repeating that choice does nothing; only Failed gets past
    // this check.
    if (m_applied && choice == m_choice && m_state != State::Failed)
        return;
    m_applied = true;
    m_choice = choice;
    attempt(true);
}

void HotKeyRegistrar::retryQuietly()
{
    if (m_state == State::Failed)
        attempt(false);
}

void HotKeyRegistrar::attempt(bool report)
{
    // The old key goes before the new grab, so a failed grab leaves no key held.
    if (m_holding) {
        if (m_release)
            m_release();
        m_holding = false;
    }
    const std::optional<QKeyCombination> keys = combo(m_choice);
    if (!keys) {
        setState(State::Off);
        return;
    }
    if (!m_available || !m_grab) {
        setState(State::Unavailable);
        return;
    }
    m_holding = m_grab(*keys);
    setState(m_holding ? State::Registered : State::Failed);
    // The state is set first, so a handler that reads state() already sees Failed.
    if (!m_holding && report && onFailure)
        onFailure(failureText(m_choice));
}

void HotKeyRegistrar::setState(State state)
{
    // A quiet retry that fails again stays Failed and emits no signal.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}
