/*
 * Builds the editor for one calendar set, found by its id, as a column of sections: calendars,
 * task lists and the two default targets. The sections are made from a copy of the set and thrown
 * away as a whole by rebuild(), so they hold no lasting state. User actions go straight to
 * AppModel with the set's id, and the signals of both models ask for an update through m_later.
 * The menu callbacks look the set up again when used, because it may have changed or gone since
 * the section was built.
 */
#include "settings/widgets/SetEditor.h"

#include "core/Edition.h"
#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/TargetChoices.h"
#include "settings/TaskListChoice.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/SettingsText.h"
#include "shell/widgets/CalendarChecklist.h"
#include "shell/widgets/TaskListToggleRow.h"
#include "tasks/TaskListSection.h"
#include "tasks/TasksModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* note(const QString& text)
{
    return SettingsText::label(text, UIType::note(), SettingsText::Tone::Secondary);
}

// Gives a section its margin-free column. The alignment keeps the contents at the top left instead
// of stretching them over spare room.
QVBoxLayout* stack(QWidget* holder, int spacing)
{
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return column;
}

// Returns a copy, so callers do not hold on to an element of the model's list. nullopt means that
// no set has this id any more.
std::optional<CalendarSet> setWithID(const AppModel& model, const QUuid& id)
{
    for (const CalendarSet& s : model.sets()) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

} // namespace

SetEditor::SetEditor(AppModel& model,
                     TasksModel* tasks,
                     const QUuid& setID,
                     std::function<void(const CalInfo&)> recolor,
                     QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(tasks), m_setID(setID), m_recolor(std::move(recolor)),
      m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    // The signals only place a request and do not tear down the sections inside the slot, since
    // the signal may come from a click on one of those very controls.
    const auto later = [this] { m_later.request(); };
    connect(&m_model, &AppModel::settingsChanged, this, later);
    connect(&m_model, &AppModel::calendarsChanged, this, later);
    if (m_tasks) {
        connect(m_tasks, &TasksModel::listsChanged, this, later);
        connect(m_tasks, &TasksModel::connectionChanged, this, later);
    }
    rebuild();
}

// Lists the set's calendars that are not among those here, compared by ref. For a set of A, B and
// C with only B here, the note counts 2 and ends in "A、C". With none missing it is empty, and the
// caller then adds no label.
QString SetEditor::missingNote(const QList<CalendarRef>& setCalendars, const QList<CalInfo>& here)
{
    QStringList titles;
    for (const CalendarRef& ref : setCalendars) {
        const bool found = std::any_of(here.cbegin(), here.cend(), [&](const CalInfo& c) { return c.ref == ref; });
        if (!found)
            titles << ref.title;
    }
    if (titles.isEmpty())
        return {};
    return L(QStringLiteral("このコンピュータにないカレンダーが%@件入っています（ほかのコンピュータのもの。"
                            "削除せずに残します）: "),
             QString::number(titles.size())) +
           titles.join(QStringLiteral("、"));
}

void SetEditor::rebuild()
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. deleteLater() keeps a control alive until its running signal handler has
    // returned, and hiding it first keeps it from showing beside its replacement.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These point into the widgets just discarded. Clearing them matters when the set is gone, or
    // when no calendar is missing, because nothing assigns them again in those cases.
    m_checklist = nullptr;
    m_missing = nullptr;
    m_calendarMenu = nullptr;
    m_taskListMenu = nullptr;
    const std::optional<CalendarSet> set = setWithID(m_model, m_setID);
    // A deleted set leaves the editor empty.
    if (!set)
        return;
    m_column->addWidget(calendarsSection(*set));
    m_column->addWidget(taskListsSection(*set));
    m_column->addWidget(SettingsText::divider());
    m_column->addWidget(defaultCalendarSection(*set));
    m_column->addWidget(defaultTaskListSection(*set));
}

// Limits a name to kShownName UTF-16 units, ellipsis included. If the limit were 10, a name of 12
// units would keep 9 and gain the ellipsis, while one of exactly 10 would be left alone. The limit
// must be at least 2 for the look at the last kept unit.
QString SetEditor::shownName(const QString& name)
{
    if (name.size() <= kShownName)
        return name;
    // A name with no place to break would widen the pane to its length.
    qsizetype cut = kShownName - 1;
    // A cut after a high surrogate would leave half a character, so that half is dropped too and
    // the result is one unit shorter.
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut) + QChar(0x2026);
}

QWidget* SetEditor::calendarsSection(const CalendarSet& set)
{
    auto* section = new QWidget;
    QVBoxLayout* column = stack(section, 2);
    QLabel* header = note(L(QStringLiteral("「%@」に入れるカレンダー"), shownName(set.name)));
    header->setContentsMargins(0, 0, 0, 4);
    column->addWidget(header);
    AppModel* model = &m_model;
    const QUuid id = m_setID;
    // The checklist gets its own copy of the refs, because `set` is a local of rebuild() and the
    // callbacks outlive it. The ticks therefore show the set as it was at this build.
    const QList<CalendarRef> refs = set.calendars;
    CalendarChecklist::Options options;
    options.isOn = [refs](const CalInfo& c) { return refs.contains(c.ref); };
    options.toggle = [model, id](const CalInfo& c) { model->toggle(c, id); };
    options.setAll = [model, id](const QList<CalInfo>& cals, bool on, const QString& scope) {
        model->setCalendars(cals, on, id, scope);
    };
    options.setID = id;
    options.recolor = m_recolor;
    m_checklist = new CalendarChecklist(m_model, options);
    column->addWidget(m_checklist);
    // Refs of calendars that are not here have no row in the checklist, so this note is where they
    // are mentioned.
    if (const QString missing = missingNote(set.calendars, m_model.calendars()); !missing.isEmpty()) {
        m_missing = note(missing);
        m_missing->setObjectName(QStringLiteral("missing"));
        m_missing->setContentsMargins(0, 8, 0, 0);
        column->addWidget(m_missing);
    }
    return section;
}

QWidget* SetEditor::taskListsSection(const CalendarSet& set)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("taskLists"));
    QVBoxLayout* column = stack(section, 2);
    QLabel* header =
        note(L(QStringLiteral("「%@」に入れるタスクのリスト（%@）"), shownName(set.name), Edition::tasksSourceName()));
    header->setContentsMargins(0, 0, 0, 4);
    column->addWidget(header);
    // Without a connected task model the section ends with the hint on how to connect, and no rows
    // are made.
    if (!m_tasks || m_tasks->connection().state != TasksConnection::State::Connected) {
        column->addWidget(note(Edition::tasksConnectHint() + Edition::accountTabHint()));
        return section;
    }
    AppModel* model = &m_model;
    const QUuid id = m_setID;
    for (const TaskListSection& part : TaskListSection::make(m_tasks->lists())) {
        // A part without a title gets no heading, and its rows follow directly.
        if (part.title) {
            QLabel* t = note(*part.title);
            t->setContentsMargins(22, 8, 0, 2);
            column->addWidget(t);
        }
        for (const TaskList& list : part.lists) {
            const bool on = m_model.showsTaskList(list.title, set);
            auto* row = new TaskListToggleRow(list.title, on, true, false, false, section);
            // Copied for the click handler, as `list` is gone after the loop. The title is also
            // what identifies the list to showsTaskList() and toggleTaskList().
            const QString title = list.title;
            connect(row, &QPushButton::clicked, this, [model, title, id] { model->toggleTaskList(title, id); });
            column->addWidget(row);
        }
    }
    return section;
}

QWidget* SetEditor::defaultCalendarSection(const CalendarSet& set)
{
    auto* section = new QWidget;
    QVBoxLayout* column = stack(section, 6);
    column->addWidget(note(L(QStringLiteral("予定の追加先"))));
    const std::optional<CalendarRef>& global = m_model.settings().defaultCalendar;
    QList<std::pair<QVariant, QString>> items;
    // The invalid value means the set has no default of its own. The label names the global
    // default that applies instead, or says that none is set.
    items.append({QVariant(),
                  L(QStringLiteral("全体のデフォルト（%@）"),
                    global ? TargetChoices::label(*global) : L(QStringLiteral("未設定")))});
    // Filled in step with the entries, so that an entry's number is its position in this list. The
    // invalid first entry takes no number: the first calendar is 0.
    m_calendarRefs.clear();
    for (const CalInfo& c : TargetChoices::calendars(m_model.ordered(m_model.calendars()))) {
        items.append({static_cast<int>(m_calendarRefs.size()), TargetChoices::label(c)});
        m_calendarRefs.append(c.ref);
    }
    QVariant selected;
    if (set.defaultCalendar) {
        qsizetype at = m_calendarRefs.indexOf(*set.defaultCalendar);
        if (at < 0) {
            // A calendar of another computer, or one that cannot be written here, stays selectable.
            at = m_calendarRefs.size();
            items.append(
                {static_cast<int>(at),
                 L(QStringLiteral("%@（このコンピュータにない）"), TargetChoices::label(*set.defaultCalendar))});
            m_calendarRefs.append(*set.defaultCalendar);
        }
        // With no default in the set, `selected` stays invalid and matches the first entry.
        selected = static_cast<int>(at);
    }
    AppModel* model = &m_model;
    const QUuid id = m_setID;
    // Captures `this` because the number is resolved against m_calendarRefs at the time of the
    // pick.
    m_calendarMenu = new ChoiceMenu([this, model, id](const QVariant& v) {
        // Read again so that the task list passed back below is the current one. The copy from
        // building time could undo a later change.
        const std::optional<CalendarSet> now = setWithID(*model, id);
        if (!now)
            return;
        // Stays empty for the first entry, which clears the set's own calendar so that the global
        // one applies.
        std::optional<CalendarRef> chosen;
        if (v.isValid() && v.toInt() >= 0 && v.toInt() < m_calendarRefs.size())
            chosen = m_calendarRefs.at(v.toInt());
        model->setSetDefaults(id, chosen, now->defaultTaskList);
    });
    m_calendarMenu->setObjectName(QStringLiteral("defaultCalendar"));
    m_calendarMenu->setEntries(items);
    m_calendarMenu->select(selected);
    column->addWidget(m_calendarMenu, 0, Qt::AlignLeft);
    return section;
}

// Works like the calendar section, but the values are the texts from TaskListChoice, so no index
// list is needed. The titles are used whether or not the account is connected.
QWidget* SetEditor::defaultTaskListSection(const CalendarSet& set)
{
    auto* section = new QWidget;
    QVBoxLayout* column = stack(section, 6);
    column->addWidget(note(L(QStringLiteral("タスクの追加先"))));
    const std::optional<QString>& global = m_model.settings().defaultTaskList;
    QStringList titles;
    if (m_tasks) {
        for (const TaskList& list : m_tasks->lists())
            titles.append(list.title);
    }
    QList<std::pair<QVariant, QString>> items;
    items.append(
        {QVariant(), L(QStringLiteral("全体のデフォルト（%@）"), global ? *global : L(QStringLiteral("未設定")))});
    for (const auto& [value, label] : TaskListChoice::options(set.defaultTaskList, titles))
        items.append({value, label});
    AppModel* model = &m_model;
    const QUuid id = m_setID;
    m_taskListMenu = new ChoiceMenu([model, id](const QVariant& v) {
        const std::optional<CalendarSet> now = setWithID(*model, id);
        if (!now)
            return;
        // Writes both defaults together, so the calendar is taken from the fresh copy and kept.
        // The first entry is invalid and clears the set's own list.
        model->setSetDefaults(
            id, now->defaultCalendar, v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    m_taskListMenu->setObjectName(QStringLiteral("defaultTaskList"));
    m_taskListMenu->setEntries(items);
    const std::optional<QString> shown = TaskListChoice::shown(set.defaultTaskList, titles);
    // When nothing is to be shown, the invalid value selects the entry for the global default.
    m_taskListMenu->select(shown ? QVariant(*shown) : QVariant());
    column->addWidget(m_taskListMenu, 0, Qt::AlignLeft);
    return section;
}
