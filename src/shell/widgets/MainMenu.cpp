/*
 * Builds the menu bar from the menu table and keeps each action with its entry in one hash, which
 * the rest works from. Opening a menu takes a probe() of the app and applyLooks() fits the actions
 * to it; closing it makes them live again. A click and a key both end in run(), which probes once
 * more and calls perform() only when the rule allows it. The sets and templates menus are refilled
 * on a settings change, but only when their lines differ from the last ones.
 */
#include "shell/widgets/MainMenu.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "core/Snapshot.h"
#include "editing/widgets/UndoCommands.h"
#include "model/AppModel.h"
#include "settings/AppHub.h"
#include "settings/PrefsStore.h"
#include "shell/MenuCommands.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MiniWindowController.h"
#include "shell/widgets/RootView.h"
#include "updates/widgets/StandardMenuBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// What the focused text offers the Edit menu.
struct FocusedText {
    bool present = false;
    bool empty = true;
    bool canUndo = false;
    bool canRedo = false;
    bool hasSelection = false;
};

// QTextEdit and QPlainTextEdit share no base class with these calls, hence the template. A
// read-only document offers neither undo nor redo, whatever its history holds.
template <typename Editor> FocusedText ofDocument(const Editor* editor)
{
    const QTextDocument* doc = editor->document();
    const bool editable = !editor->isReadOnly();
    return {true,
            doc->isEmpty(),
            editable && doc->isUndoAvailable(),
            editable && doc->isRedoAvailable(),
            editor->textCursor().hasSelection()};
}

FocusedText focusedText(const QWidget* focus)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) {
        const bool editable = !line->isReadOnly();
        return {true,
                line->text().isEmpty(),
                editable && line->isUndoAvailable(),
                editable && line->isRedoAvailable(),
                line->hasSelectedText()};
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return ofDocument(text);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return ofDocument(plain);
    // A spin box holds the focus in place of its inner line edit, so the first case misses it. It
    // counts as text that isn't empty, with nothing to undo and nothing selected.
    if (qobject_cast<const QAbstractSpinBox*>(focus))
        return {true, false, false, false, false};
    // Also the answer when nothing has the focus, since qobject_cast turns null into null.
    return {};
}

QString plainTitle(const QAction* action)
{
    // An ampersand marks the mnemonic letter: "&File" becomes "File".
    QString title = action->text();
    title.remove(QLatin1Char('&'));
    return title;
}

} // namespace

MainMenu::MainMenu(AppModel& model,
                   TasksModel* tasks,
                   MainWindow& window,
                   PrefsStore& prefs,
                   const StandardMenus::Config& config,
                   const MenuTable::Landed& landed,
                   Outside outside)
    : QObject(&window), m_model(model), m_tasks(tasks), m_window(window), m_prefs(prefs), m_landed(landed),
      m_outside(std::move(outside))
{
    QMenuBar* bar = window.menuBar();
    bar->addMenu(StandardMenuBar::appMenu(config, {}, bar));
    for (const MenuGroup& group : MenuTable::menus(landed, {})) {
        QMenu* menu = addMenu(new QMenu(LIn("menu", group.title), bar), group.entries);
        bar->addMenu(menu);
        // Compared with the table's own title and not the translated one, so the menu is found in
        // every language.
        if (group.title == QStringLiteral("セット"))
            m_sets = menu;
    }
    // This item is made without a menu, so it belongs to this object, and the help menu gets it
    // ready-made. It's still in m_entries and follows the same rules as the others.
    QAction* shortcuts = addItem(nullptr, MenuTable::shortcutsItem());
    bar->addMenu(StandardMenuBar::helpMenu(config, {shortcuts}, bar));

    // The first fill must come after the loop above: until m_sets and m_templates are set, both
    // methods return without doing anything.
    fillSets();
    fillTemplates();
    connect(&model, &AppModel::settingsChanged, this, &MainMenu::fillSets);
    connect(&model, &AppModel::settingsChanged, this, &MainMenu::fillTemplates);
}

QMenu* MainMenu::addMenu(QMenu* menu, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        // An entry without an action is a submenu, unless it is inert: then it is a plain line
        // that stays disabled.
        if (entry.isSeparator())
            menu->addSeparator();
        else if (entry.action == MenuAction::None && !entry.inert) {
            QMenu* sub = addMenu(new QMenu(LIn("menu", entry.title), menu), entry.submenu);
            menu->addMenu(sub);
            if (entry.title == MenuTable::templatesTitle())
                m_templates = sub;
        } else
            addItem(menu, entry);
    }
    // The rules are asked each time a menu opens; while it is closed every item stays live for its keys, which
    // ask the rules again when pressed.
    connect(menu, &QMenu::aboutToShow, this, [this] { applyLooks(probe()); });
    // Goes over the entries of all menus, not just this one, because applyLooks() changed them
    // all.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            it.key()->setEnabled(!it.value().inert);
    });
    return menu;
}

QAction* MainMenu::addItem(QMenu* menu, const MenuEntry& entry)
{
    // The parent decides who deletes the action: clearItems() deletes only those that belong to
    // the menu it empties.
    auto* action = new QAction(LIn("menu", entry.title), menu ? static_cast<QObject*>(menu) : this);
    QList<QKeySequence> keys;
    for (const QString& key : entry.keys)
        keys << QKeySequence(key, QKeySequence::PortableText);
    // The first key is the primary one, and read() lists only that one.
    action->setShortcuts(keys);
    // The keys belong to the calendar window; the mini and settings windows keep their own.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(!entry.inert);
    if (entry.action == MenuAction::ToggleShowsHidden)
        action->setCheckable(true);
    if (menu)
        menu->addAction(action);
    m_entries.insert(action, entry);
    // Action and index are copied into the lambda, because the entry may be gone by the time the
    // item is triggered.
    connect(action, &QAction::triggered, this, [this, a = entry.action, i = entry.index] { run(a, i); });
    return action;
}

void MainMenu::fillSets()
{
    QStringList names;
    for (const CalendarSet& set : m_model.sets())
        names << set.name;
    // m_setNames starts out empty, so with no sets the menu keeps the items the table gave it at
    // the start.
    if (!m_sets || names == m_setNames)
        return;
    m_setNames = names;
    clearItems(m_sets);
    for (const MenuEntry& entry : MenuTable::setsMenu(names)) {
        QAction* action = addItem(m_sets, entry);
        // The set names are the user's own.
        action->setText(entry.title);
    }
}

void MainMenu::clearItems(QMenu* menu)
{
    // actions() returns a copy of the list, so items can be removed during the loop. The entry
    // must leave the hash before the action is deleted, or applyLooks() would follow a dangling
    // pointer. Separators have no entry, and removing them from the hash does nothing.
    for (QAction* old : menu->actions()) {
        m_entries.remove(old);
        menu->removeAction(old);
        if (old->parent() == menu)
            delete old;
    }
}

void MainMenu::fillTemplates()
{
    if (!m_templates)
        return;
    QList<MenuTable::TemplateLine> lines;
    for (const EventTemplate& t : m_model.templates())
        lines << MenuTable::TemplateLine{t.title, t.whenLabel()};
    // The stored lines are unset until the first fill, so even an empty list fills the menu once.
    if (m_templateLines == lines)
        return;
    m_templateLines = lines;
    clearItems(m_templates);
    for (const MenuEntry& entry : MenuTable::templatesMenu(lines, m_landed.templateList)) {
        if (entry.isSeparator()) {
            m_templates->addSeparator();
            continue;
        }
        QAction* action = addItem(m_templates, entry);
        // A template's title is the user's own; the untitled word and the hint are the app's.
        if (entry.action == MenuAction::NewFromTemplate) {
            // The entry's index is the template's place in the model's list and also in `lines`,
            // which was built from that list in the same order. An ideographic space parts the
            // title from the time label.
            const QString& title = m_model.templates().at(entry.index).title;
            action->setText((title.isEmpty() ? LIn("menu", QStringLiteral("（名称未設定）")) : title) + QChar(0x3000) +
                            lines.at(entry.index).when);
        }
    }
}

UiState MainMenu::probe() const
{
    UiState s;
    const bool automation = Snapshot::isRequested();
    QWidget* focus = QApplication::focusWidget();
    const FocusedText text = focusedText(focus);
    // When a snapshot is requested the calendar window counts as in front, whatever window really
    // is.
    s.mainKey = automation || m_window.isKeyWindow();
    s.mainSheet = QApplication::activeModalWidget() != nullptr;
    // Text is only present when the focus isn't null, so the pointer can be followed here.
    // textFocused below leaves the window out, so text in a sheet or another window counts there
    // too.
    s.mainTextFocused = text.present && focus->window() == &m_window;
    s.askingDate = m_model.askingDate();
    s.textFocused = text.present;
    s.textEmpty = text.empty;
    s.textCanUndo = text.canUndo;
    s.textCanRedo = text.canRedo;
    s.textHasSelection = text.hasSelection;
    const std::optional<EventInfo> selected = m_model.selectedEvent();
    s.hasSelectedEvent = selected.has_value();
    s.selectedWritable = selected && m_model.isWritable(*selected);
    s.shownEvents = int(m_model.shownEvents().size());
    s.canUndo = m_model.canUndo();
    s.canRedo = m_model.canRedo();
    const QWidget* active = QApplication::activeWindow();
    // Needs another window than the calendar's in front: the settings window, known by its object
    // name, or one whose class name contains "Popover". Renaming either would turn this off
    // without a compile error.
    s.bulkUndoReady = m_model.bulkUndo() && active && active != &m_window &&
                      (active->objectName() == QLatin1String("settings") ||
                       QString::fromLatin1(active->metaObject()->className()).contains(QLatin1String("Popover")));
    // canPasteEvents() is asked first, so the clipboard is followed only after it agreed.
    s.clipboardHasEvents = m_model.canPasteEvents() && !m_model.clipboard()->events.isEmpty();
    s.showsHidden = m_model.showsHidden();
    s.hiddenCount = int(m_model.hidden().size());
    s.sidebarHidden = m_prefs.boolean(MenuCommands::kSidebarHidden);
    s.tasksCollapsed = m_prefs.boolean(MenuCommands::kTasksCollapsed);
    if (const auto* mini = m_window.findChild<MiniWindowController*>())
        s.miniShown = mini->isShown();
    return s;
}

void MainMenu::applyLooks(const UiState& state)
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const MenuState::Look look = MenuState::look(it.value(), state);
        QAction* action = it.key();
        action->setEnabled(look.enabled);
        // A count of zero or more is filled into the title; a negative one means the title takes
        // no number. When the rule gives no title, the item for hidden events gets the table's one
        // back, or an earlier title would stay. Other items are left alone, which also spares the
        // user's own set and template names from translation.
        if (look.title)
            action->setText(look.count >= 0 ? LIn("menu", *look.title, QString::number(look.count))
                                            : LIn("menu", *look.title));
        else if (it.value().action == MenuAction::ToggleShowsHidden)
            action->setText(LIn("menu", it.value().title));
        // setChecked() emits toggled and not triggered, so the command doesn't run from here.
        if (look.checked)
            action->setChecked(*look.checked);
    }
}

QAction* MainMenu::action(MenuAction action, int index) const
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it.value().action == action && it.value().index == index)
            return it.key();
    }
    return nullptr;
}

bool MainMenu::run(MenuAction action, int index)
{
    const QAction* item = this->action(action, index);
    // The hash is keyed by non-const pointers; the cast serves the lookup alone and the action
    // isn't changed.
    if (!item || !MenuState::look(m_entries.value(const_cast<QAction*>(item)), probe()).enabled)
        return false;
    perform(action, index);
    return true;
}

QList<ShortcutSource> MainMenu::read(const QMenuBar* bar)
{
    // A std::function, so that the lambda can call itself for submenus. It holds itself by
    // reference, which works because it is called only while this method runs.
    const std::function<QList<ShortcutSource>(const QList<QAction*>&)> readAll =
        [&readAll](const QList<QAction*>& actions) {
            QList<ShortcutSource> items;
            for (const QAction* a : actions) {
                ShortcutSource s;
                s.title = plainTitle(a);
                s.keys = a->shortcut().toString(QKeySequence::NativeText);
                s.hidden = !a->isVisible();
                s.separator = a->isSeparator();
                if (const QMenu* sub = a->menu()) {
                    s.hasSubmenu = true;
                    s.title = plainTitle(sub->menuAction());
                    s.submenu = readAll(sub->actions());
                }
                items << s;
            }
            return items;
        };
    return readAll(bar->actions());
}

QList<ShortcutGroup> MainMenu::shortcuts() const
{
    return ShortcutList::all(read(m_window.menuBar()), AppInfo::name(), m_landed.miniWindow);
}
