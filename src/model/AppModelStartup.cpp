#include "model/AppModel.h"

#include "core/L.h"
#include "notices/ChangeWatcher.h"
#include "notices/WatchedSource.h"
#include "settings/AppDefaults.h"
#include "settings/PrefKeys.h"
#include "settings/import/FantasticalImport.h"

#include <algorithm>

void AppModel::start(bool ask)
{
    if (ask) {
        setAccess(source().requestAccess());
    } else {
        const AccessState now = source().accessNow();
        setAccess(now == AccessState::Unknown ? AccessState::NotAsked : now);
    }
    reloadAll();
}

void AppModel::requestCalendarAccess()
{
    setAccess(source().requestAccess());
    if (m_access == AccessState::Granted)
        resetSystemStore();
    reloadAll();
}

void AppModel::resetSystemStore()
{
    // The model knows its source only through the event-source interface, so the store's own reset comes in
    // from the shell; the demo data has nothing to forget.
    if (m_storeReset)
        m_storeReset();
}

void AppModel::reloadAll()
{
    loadSets();

    const AccessState now = source().accessNow();
    if (m_access != AccessState::Granted && now == AccessState::Granted) {
        resetSystemStore();
        setAccess(AccessState::Granted);
    } else if (m_access == AccessState::NotAsked && now == AccessState::Denied) {
        setAccess(AccessState::Denied);
    }
    if (m_access != AccessState::Granted)
        return;

    m_colors.setRaw(source().calendars());
    // The mini month's dots come with the reload below, from the same read as everything else.
    applyColors();
    seedIfNeeded();
    if (m_watcher) {
        m_watcher->setEnabled(true);
        m_watcher->check();
    }
    reloadEvents(false);
    // After the load: the default targets change no colour, so the dots just loaded stay.
    seedDefaultTargetsIfNeeded();
}

void AppModel::recolor()
{
    applyColors();
    // Settings that change no colour, calendar or filter (a default calendar chosen) leave the dots as they are.
    RangeLoader::Request r = loadRequest();
    requestMiniDots(r);
    if (m_access == AccessState::Granted && m_loader.holdsMiniDots(r))
        return;
    reloadMiniDots();
}

void AppModel::applyColors()
{
    m_colors.recolor(m_settings);
}

void AppModel::seedIfNeeded()
{
    if (!m_seedSets || m_setsProblem || m_settings.seeded || !m_settings.sets.isEmpty() || calendars().isEmpty())
        return;
    PrefsStore& store = *m_prefs;
    if (store.boolean(PrefKeys::offeredFantasticalImport))
        return;
    if (!FantasticalImport::isInstalled())
        return;
    store.setValue(PrefKeys::offeredFantasticalImport, true);
    setFlash(Flash(
        Flash::Kind::Done,
        L(QStringLiteral("Fantastical のカレンダーセットを、セットとして読み込めます（設定の「カレンダーとリスト」 → "
                         "「Fantastical から読み込む…」）"))));
}

void AppModel::seedDefaultTargetsIfNeeded()
{
    PrefsStore& store = *m_prefs;
    if (!store.boolean(PrefKeys::seededDefaultCalendar) && !calendars().isEmpty()) {
        store.setValue(PrefKeys::seededDefaultCalendar, true);
        if (!m_settings.defaultCalendar) {
            if (const std::optional<CalendarRef> ref = source().defaultCalendar()) {
                const bool usable = std::any_of(calendars().cbegin(), calendars().cend(), [&](const CalInfo& c) {
                    return c.ref == *ref && c.writable;
                });
                if (usable)
                    setGlobalDefaults(*ref, m_settings.defaultTaskList);
            }
        }
    }
    // Without the task store's answer (no store, reminders not usable yet) the task-list half is tried again at
    // the next call, and "seededDefaultTaskList" stays unset.
    if (!store.boolean(PrefKeys::seededDefaultTaskList) && m_taskListSeed) {
        if (const std::optional<std::optional<QString>> seed = m_taskListSeed()) {
            store.setValue(PrefKeys::seededDefaultTaskList, true);
            if (!m_settings.defaultTaskList && *seed)
                setGlobalDefaults(m_settings.defaultCalendar, **seed);
        }
    }
}
