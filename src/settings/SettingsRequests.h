#pragma once

#include "settings/SettingsRoute.h"

#include <QObject>
#include <optional>

/// How any part of the app asks for the settings window: a request carries a route, or none to show the window
/// where it was left. The shell listens and opens the window; nothing opens by asking alone.
class SettingsRequests : public QObject {
    Q_OBJECT
public:
    static SettingsRequests& instance();

    /// Announces a request; returns at once.
    static void open(const std::optional<SettingsRoute>& route);

Q_SIGNALS:
    void requested(const std::optional<SettingsRoute>& route);

private:
    SettingsRequests() = default;
};
