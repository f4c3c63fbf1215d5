/*
 * Builds the rows of the general tab once, in the constructor, and fills them from the models in
 * refresh(). A pick runs the menu's callback, which writes to AppModel and then reads the values
 * back into the controls, so what is shown comes from the model and not from the click. An invalid
 * QVariant stands for "no value" in the menus, both in their entries and in what they hand back.
 * The calendar menu carries indexes into m_calendarRefs, so its entries and that list have to be
 * rebuilt together. Changes in the task model and the hot key registrar also lead back to the
 * refresh methods.
 */
#include "settings/widgets/GeneralPane.h"

#include "core/Edition.h"
#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/GeneralChoices.h"
#include "settings/TargetChoices.h"
#include "settings/TaskListChoice.h"
#include "settings/ZoneChoice.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/SettingRow.h"
#include "settings/widgets/SettingsTransferRow.h"
#include "shell/HotKeyRegistrar.h"
#include "tasks/TasksModel.h"

#include <QCheckBox>
#include <QKeySequence>

namespace {

// Turns a table of choices into menu entries. In a table of optional ints an empty value becomes
// an invalid QVariant: {8, nullopt} gives QVariant(8) and QVariant().
template <typename T> QList<std::pair<QVariant, QString>> entries(const QList<GeneralChoices::Entry<T>>& list)
{
    QList<std::pair<QVariant, QString>> out;
    for (const auto& [value, label] : list) {
        // Decided at compile time, because `*value` would not compile for a table of plain ints.
        if constexpr (std::is_same_v<T, std::optional<int>>)
            out.append({value ? QVariant(*value) : QVariant(), label});
        else
            out.append({QVariant(value), label});
    }
    return out;
}

// Gives a stored optional the same form entries() gives it, so that select() is handed a value
// comparable with the entries. Zero is still a value: optional(0) becomes a valid QVariant(0), and
// only nullopt becomes an invalid one.
QVariant optionalValue(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

GeneralPane::GeneralPane(AppModel& model, TasksModel* tasks, QWidget* parent)
    : SettingsPane(parent), m_model(model), m_tasks(tasks)
{
    m_calendar = new ChoiceMenu([this](const QVariant& v) {
        // The menu hands back a position in m_calendarRefs. The "please choose" entry has an
        // invalid value, becomes -1 here and is dropped by the range check, so picking it writes
        // nothing.
        const int i = v.isValid() ? v.toInt() : -1;
        if (i < 0 || i >= m_calendarRefs.size())
            return;
        // Both defaults are written in one call, so the stored task list is passed back unchanged;
        // leaving it out would lose it.
        m_model.setGlobalDefaults(m_calendarRefs[i], m_model.settings().defaultTaskList);
        refresh();
    });
    add(new SettingRow(L(QStringLiteral("予定の追加先")),
                       L(QStringLiteral("セットで「全体のデフォルト」にしているときに使います")),
                       m_calendar));
    // Here the value is the list's own text, not an index. The placeholder is invalid and is
    // ignored.
    m_taskList = new ChoiceMenu([this](const QVariant& v) {
        if (!v.isValid())
            return;
        m_model.setGlobalDefaults(m_model.settings().defaultCalendar, v.toString());
        refresh();
    });
    m_taskRow = new SettingRow(L(QStringLiteral("タスクの追加先")), std::nullopt, m_taskList);
    add(m_taskRow);
    addDivider();

    // Makes a menu callback out of a small edit of Prefs: the edit runs inside setPrefs(), then
    // the whole pane is read again. The edit is moved into the returned lambda because the menu
    // calls it long after this constructor has ended.
    const auto setPref = [this](std::function<void(Prefs&, const QVariant&)> edit) {
        return [this, edit = std::move(edit)](const QVariant& v) {
            m_model.setPrefs([&](Prefs& p) { edit(p, v); });
            refresh();
        };
    };
    m_duration = new ChoiceMenu(setPref([](Prefs& p, const QVariant& v) { p.defaultDuration = v.toInt(); }));
    m_duration->setEntries(entries(GeneralChoices::durations()));
    add(new SettingRow(
        L(QStringLiteral("予定の長さ")), L(QStringLiteral("ダブルクリックで作る予定の長さ")), m_duration));
    addDivider();

    m_weekStart = new ChoiceMenu(setPref([](Prefs& p, const QVariant& v) { p.weekStart = v.toInt(); }));
    m_weekStart->setEntries(entries(GeneralChoices::weekStarts()));
    add(new SettingRow(L(QStringLiteral("週の始まり")), std::nullopt, m_weekStart));
    m_dayStart = new ChoiceMenu(setPref([](Prefs& p, const QVariant& v) { p.dayStartHour = v.toInt(); }));
    m_dayStart->setEntries(entries(GeneralChoices::dayStartHours()));
    add(new SettingRow(L(QStringLiteral("最初に表示する時刻")),
                       L(QStringLiteral("日・週表示を開いたときに、この時刻が上に来ます")),
                       m_dayStart));
    // Written with setLocal() instead of setPref, since this value lives in LocalPrefs and not in
    // Prefs. The entry without a number clears the optional.
    m_visibleHours = new ChoiceMenu([this](const QVariant& v) {
        m_model.setLocal(
            [&](LocalPrefs& l) { l.visibleHours = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt; });
        refresh();
    });
    m_visibleHours->setEntries(entries(GeneralChoices::visibleHours()));
    add(new SettingRow(
        L(QStringLiteral("一度に表示する時間")),
        L(QStringLiteral("日・週表示で、ウインドウの高さに何時間ぶんを表示するか。このコンピュータだけの設定です")),
        m_visibleHours));
    // No entries are set here: the zone labels depend on the current time, so refresh() fills this
    // menu every time.
    m_zone = new ChoiceMenu(setPref([](Prefs& p, const QVariant& v) {
        p.secondTimeZone = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }));
    add(new SettingRow(L(QStringLiteral("もう1つのタイムゾーン")),
                       L(QStringLiteral("日・週表示の時刻の列に、その土地の時刻を並べて表示します")),
                       m_zone));
    addDivider();
    // The mini window controls must exist before the first refresh(), which ends in
    // refreshMiniRows() and uses them without a null check.
    addMiniRows();
    addDivider();
    add(new SettingsTransferRow(model));

    // Without a task model there is nothing to follow, and refreshTaskLists() copes with the null
    // pointer.
    if (m_tasks) {
        connect(m_tasks, &TasksModel::listsChanged, this, &GeneralPane::refresh);
        connect(m_tasks, &TasksModel::connectionChanged, this, &GeneralPane::refresh);
    }
    // Has to stay last: it selects a value in each of the menus created above.
    refresh();
}

// Safe to call repeatedly, as it replaces entries and selections and adds no rows. The callbacks
// call it after a write, and the task model's signals call it too.
void GeneralPane::refresh()
{
    refreshCalendars();
    refreshTaskLists();
    const Prefs& prefs = m_model.settings().prefs;
    m_duration->select(prefs.defaultDuration);
    m_weekStart->select(prefs.weekStart);
    m_dayStart->select(prefs.dayStartHour);
    m_visibleHours->select(optionalValue(m_model.local().visibleHours));
    // The offsets are worked out afresh each time, so they follow daylight saving.
    QList<std::pair<QVariant, QString>> zones{{QVariant(), L(QStringLiteral("なし"))}};
    // Taken once, so the labels of all zones are worked out for the same instant.
    const Instant now = m_model.clock()();
    for (const ZoneChoice& z : ZoneChoice::all(prefs.secondTimeZone))
        zones.append({z.id, z.label(now)});
    // The entries go in before the selection, so that select() looks among the new zones and not
    // the previous ones.
    m_zone->setEntries(zones);
    m_zone->select(prefs.secondTimeZone ? QVariant(*prefs.secondTimeZone) : QVariant());
    refreshMiniRows();
}

void GeneralPane::addMiniRows()
{
    // Only text for the hint below; no shortcut is bound here. NativeText spells it the way the
    // platform does, and on macOS Qt::CTRL means the Command key.
    const QString toggleKey = QKeySequence(Qt::CTRL | Qt::Key_9).toString(QKeySequence::NativeText);
    m_menuBar = new QCheckBox(L(QStringLiteral("メニューバーに表示")));
    m_menuBar->setFont(UIType::body());
    // The box shows the model's value again after the write.
    connect(m_menuBar, &QCheckBox::clicked, this, [this](bool on) {
        m_model.setLocal([on](LocalPrefs& l) { l.menuBarItem = on; });
        refreshMiniRows();
    });
    add(new SettingRow(
        L(QStringLiteral("ミニウインドウ")),
        L(QStringLiteral("メニューバーの日付をクリックするか %@ で、予定一覧と1行入力だけの小さなウインドウが"
                         "表示されます。このコンピュータだけの設定です"),
          toggleKey),
        m_menuBar));
    m_hotKey = new ChoiceMenu([this](const QVariant& v) {
        const auto choice = static_cast<HotKeyChoice>(v.toInt());
        // Compared before the write; afterwards the stored key would equal the choice every time
        // and each pick would look like a repeat.
        const bool same = choice == m_model.local().hotKey;
        m_model.setLocal([choice](LocalPrefs& l) { l.hotKey = choice; });
        // Chosen again: a key that could not be taken is tried once more (a changed choice is applied anyway).
        if (HotKeyRegistrar* keys = HotKeyRegistrar::current(); keys && same)
            keys->apply(choice);
        refresh();
    });
    // The enum travels through the menu as an int, and the callback above casts it back.
    QList<std::pair<QVariant, QString>> keys;
    for (const auto& [choice, label] : GeneralChoices::hotKeys())
        keys.append({QVariant(static_cast<int>(choice)), label});
    m_hotKey->setEntries(keys);
    m_hotKeyRow = new SettingRow(L(QStringLiteral("どこからでも開くキー")), std::nullopt, m_hotKey);
    add(m_hotKeyRow);
    // The outcome of taking a key can change while the pane is open, so the note follows the
    // registrar's state.
    if (HotKeyRegistrar* registrar = HotKeyRegistrar::current())
        connect(registrar, &HotKeyRegistrar::stateChanged, this, &GeneralPane::refreshMiniRows);
}

// Shows the two local settings and rebuilds the key's note from its base text each time, so an
// earlier failure line does not linger or pile up.
void GeneralPane::refreshMiniRows()
{
    m_menuBar->setChecked(m_model.local().menuBarItem);
    m_hotKey->select(static_cast<int>(m_model.local().hotKey));
    QString note = L(QStringLiteral("ほかのアプリを使っているときも、このキーでミニウインドウが表示されます。"
                                    "ほかのアプリやシステムが同じキーを使っていると使えません"));
    // What became of the key: taken elsewhere, or no global keys on this desktop.
    const HotKeyRegistrar* registrar = HotKeyRegistrar::current();
    // The failure text names the registrar's own choice, the key it tried. With no registrar, or
    // in another state, the base text stands alone.
    if (registrar && registrar->state() == HotKeyRegistrar::State::Failed)
        note += QLatin1Char('\n') + HotKeyRegistrar::failureText(registrar->choice());
    else if (registrar && registrar->state() == HotKeyRegistrar::State::Unavailable)
        note += QLatin1Char('\n') +
                L(QStringLiteral(
                    "このデスクトップでは、どこからでも開くキーを使えません（X11 のセッションでのみ使えます）"));
    m_hotKeyRow->setNote(note);
}

// Rebuilds the menu and m_calendarRefs in step: the entry with value i stands for
// m_calendarRefs[i], which is how the pick callback finds the calendar.
void GeneralPane::refreshCalendars()
{
    const std::optional<CalendarRef>& stored = m_model.settings().defaultCalendar;
    QList<std::pair<QVariant, QString>> items;
    // The placeholder is offered only while nothing is stored, so this menu gives no way back to
    // "no default".
    if (!stored)
        items.append({QVariant(), L(QStringLiteral("選択してください"))});
    m_calendarRefs.clear();
    for (const CalInfo& c : TargetChoices::calendars(m_model.ordered(m_model.calendars()))) {
        items.append({static_cast<int>(m_calendarRefs.size()), TargetChoices::label(c)});
        m_calendarRefs.append(c.ref);
    }
    std::optional<int> selected;
    if (stored) {
        const auto at = m_calendarRefs.indexOf(*stored);
        if (at >= 0) {
            selected = static_cast<int>(at);
        } else {
            // A stored calendar that is not on offer gets an entry of its own. With three
            // calendars offered, indexOf() gives -1, the entry takes index 3, and the append makes
            // the list four long, so index 3 passes the callback's range check. The index must be
            // read before the append.
            selected = static_cast<int>(m_calendarRefs.size());
            items.append({*selected, L(QStringLiteral("%@（このコンピュータにない）"), TargetChoices::label(*stored))});
            m_calendarRefs.append(*stored);
        }
    }
    m_calendar->setEntries(items);
    m_calendar->select(optionalValue(selected));
}

void GeneralPane::refreshTaskLists()
{
    QStringList titles;
    // Affects only the note under the row. The titles are collected whenever there is a task
    // model, connected or not.
    const bool connected = m_tasks && m_tasks->connection().state == TasksConnection::State::Connected;
    if (m_tasks) {
        for (const TaskList& list : m_tasks->lists())
            titles.append(list.title);
    }
    const std::optional<QString>& stored = m_model.settings().defaultTaskList;
    QList<std::pair<QVariant, QString>> items;
    if (!stored)
        items.append({QVariant(), L(QStringLiteral("選択してください"))});
    for (const auto& [value, label] : TaskListChoice::options(stored, titles))
        items.append({value, label});
    m_taskList->setEntries(items);
    // The selection comes from the same stored value and titles as the options, so the two agree
    // on how a stored list is represented.
    const std::optional<QString> shown = TaskListChoice::shown(stored, titles);
    m_taskList->select(shown ? QVariant(*shown) : QVariant());
    // The hint on how to connect disappears once connected, because nullopt replaces the earlier
    // note.
    m_taskRow->setNote(connected ? std::nullopt
                                 : std::optional<QString>(Edition::tasksConnectHint() + Edition::accountTabHint()));
}
