#include "model/AppModel.h"

#include "core/L.h"
#include "core/TextScale.h"
#include "settings/AppDefaults.h"
#include "settings/SetsFile.h"

// The settings file is the truth: every read replaces what the model holds, every change starts from a fresh read,
// and a file that cannot be read well is never written over.

void AppModel::loadSets()
{
    const SetsFile::LoadResult result = SetsFile::load(m_setsPath);
    if (const auto* error = std::get_if<SetsFile::LoadError>(&result)) {
        // Keep showing the last settings that read well; only writes stop.
        setSetsProblem(error->description());
        return;
    }
    const AppSettings& read = std::get<AppSettings>(result);
    if (read != m_settings) {
        setSettings(read);
        recolor();
    }
    setSetsProblem(std::nullopt);
    if (const std::optional<QUuid> selected = selectedSetID()) {
        const bool exists =
            std::any_of(read.sets.cbegin(), read.sets.cend(), [&](const CalendarSet& s) { return s.id == *selected; });
        if (!exists)
            setSelectedSetID(std::nullopt);
    }
}

bool AppModel::commitSettings(const std::function<void(AppSettings&)>& change)
{
    loadSets();
    if (m_setsProblem)
        return false;
    AppSettings copy = m_settings;
    change(copy);
    if (copy == m_settings)
        return true;
    try {
        SetsFile::save(copy, m_setsPath);
    } catch (const UserError& e) {
        setSetsProblem(L(QStringLiteral("セットを保存できませんでした: %@"), e.text()));
        return false;
    } catch (const std::exception& e) {
        setSetsProblem(L(QStringLiteral("セットを保存できませんでした: %@"), QString::fromUtf8(e.what())));
        return false;
    }
    setSettings(copy);
    recolor();
    dropSettingsUndo();
    return true;
}

void AppModel::setPrefs(const std::function<void(Prefs&)>& edit)
{
    commitSettings([&](AppSettings& s) { edit(s.prefs); });
    // Also after a refused commit: the view must show what the settings now say.
    reloadEvents(false);
}

void AppModel::setGlobalDefaults(const std::optional<CalendarRef>& calendar, const std::optional<QString>& taskList)
{
    commitSettings([&](AppSettings& s) {
        s.defaultCalendar = calendar;
        s.defaultTaskList = taskList;
    });
}

void AppModel::setLocal(const std::function<void(LocalPrefs&)>& edit)
{
    LocalPrefs changed = m_local;
    edit(changed);
    const bool differs = changed != m_local;
    m_local = changed;
    // The text scale is in force before anyone hears of the change.
    applyLocal();
    if (differs) {
        Q_EMIT localChanged();
        dropSettingsUndo();
    }
    if (m_persistSelection)
        m_local.save(*m_prefs);
}

void AppModel::dropSettingsUndo()
{
    if (!m_replacingSettings && m_history.dropSettings())
        Q_EMIT undoHistoryChanged();
}

void AppModel::applyLocal()
{
    // The theme follows through localChanged(): only the window layer can change the appearance.
    TextScale::setFactor(LocalPrefs::scale(m_local.textSize));
}

// --- calendar colours ------------------------------------------------------------------------------------------

ColorPreset AppModel::colorPreset() const
{
    return CalendarColors::preset(m_settings);
}

Color AppModel::baseColor(const CalInfo& cal) const
{
    return m_colors.baseColor(cal, colorPreset());
}

QList<Color> AppModel::sampleColors() const
{
    return m_colors.sampleColors();
}

void AppModel::setCalendarColor(const CalendarRef& ref, const std::optional<QString>& hex)
{
    // The commit recolours after a write.
    commitSettings([&](AppSettings& s) {
        if (hex)
            s.calendarColors.insert(ref.key(), *hex);
        else
            s.calendarColors.remove(ref.key());
    });
}

void AppModel::setColorPreset(ColorPreset preset)
{
    commitSettings([&](AppSettings& s) {
        if (preset == ColorPreset::Original)
            s.colorPreset.reset();
        else
            s.colorPreset = ColorPresets::rawValue(preset);
    });
}
