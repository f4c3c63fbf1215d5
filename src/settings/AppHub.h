#pragma once

#include "settings/SettingsRoute.h"

#include <QObject>
#include <QString>
#include <optional>

/// The app-wide requests that menus, keys and the automation scene post without knowing who answers them: the
/// header's search field takes the focus, a quick-input field takes the focus, the settings window opens, the
/// onboarding sheet shows. It
/// sits this low so that every floor can post; the windows that answer connect to it.
class AppHub : public QObject {
    Q_OBJECT
public:
    static AppHub& instance();

    static void focusSearch() { Q_EMIT instance().focusSearchRequested(); }
    /// An empty place means the main window's field.
    static void focusInput(const QString& place = {}) { Q_EMIT instance().focusInputRequested(place); }
    /// The same request as SettingsRequests::open, for callers that post everything here.
    static void openSettings(const std::optional<SettingsRoute>& route = std::nullopt);
    /// The onboarding sheet over the calendar window, asked for again (from a menu or the scene).
    static void showOnboarding() { Q_EMIT instance().showOnboardingRequested(); }

Q_SIGNALS:
    void focusSearchRequested();
    void focusInputRequested(const QString& place);
    void showOnboardingRequested();

private:
    AppHub() = default;
};
