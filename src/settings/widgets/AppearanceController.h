#pragma once

#include "kit/widgets/Theme.h"
#include "settings/LocalPrefs.h"

#include <QObject>
#include <functional>
#include <optional>

class AppModel;
class QDBusVariant;

/// Applies the theme of this computer's preferences to every window: "自動" follows the desktop's colour scheme
/// (the settings portal's org.freedesktop.appearance color-scheme), light when it cannot be read. One signal
/// (ThemeSignal) tells the open windows; the application's palette follows as well.
class AppearanceController : public QObject {
    Q_OBJECT
public:
    /// The portal's value: 0 no preference, 1 prefers dark, 2 prefers light; none when it cannot be read.
    using SchemeReader = std::function<std::optional<uint>()>;

    /// Without a reader the desktop portal is asked (and watched for changes).
    explicit AppearanceController(AppModel& model, SchemeReader reader = {}, QObject* parent = nullptr);

    /// The table to use for a theme and the desktop's value.
    static Theme::Scheme resolve(LocalPrefs::Theme theme, std::optional<uint> desktop);
    /// Reads the portal once (with a short timeout); none when there is no portal or no such setting.
    static std::optional<uint> readPortal();

    /// Automation runs: a fixed appearance that outranks the preference; none lets it rule again.
    void setForced(std::optional<Theme::Scheme> scheme);
    /// Reads the desktop again (the portal said it changed) and applies.
    void desktopChanged();
    void apply();

private Q_SLOTS:
    void portalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    AppModel& m_model;
    SchemeReader m_reader;
    std::optional<uint> m_desktop;
    std::optional<Theme::Scheme> m_forced;
};
