/*
 * Shows the calendar sets as a list beside an editor for one of them, and turns clicks into calls
 * on the model or the navigation. The shown set is worked out anew by current() from the
 * navigation's id and the model's list; m_shown keeps only the id the editor was built for.
 * Choosing, adding and deleting a set end in a new navigation id, whose change signal rebuilds
 * both columns. A typed name lives only in its field until commitName() stores it, so choosing,
 * adding, importing, hiding and destroying the pane call that first.
 */
#include "settings/widgets/SetsPane.h"

#include "core/L.h"
#include "events/DuplicateMerge.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/SettingsNav.h"
#include "settings/import/FantasticalImport.h"
#include "settings/widgets/FantasticalImportSheet.h"
#include "settings/widgets/IconTextButton.h"
#include "settings/widgets/SetEditor.h"
#include "settings/widgets/SettingsText.h"
#include "shell/widgets/CalendarColorSheet.h"
#include "shell/widgets/SetRow.h"
#include "tasks/TasksModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QScrollArea* scrollArea(QWidget* body)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which switches the body's background fill on. With the fill off
    // in the body and the viewport, the ground behind the scroll area shows through.
    body->setAutoFillBackground(false);
    return scroll;
}

// Empties a layout of its widgets. A row's own click can lead here (choose(), the navigation's
// signal, rebuildRows()), so the widgets are deleted later, not while their signal is still
// running. They are hidden at once because they would otherwise stay visible until the event loop
// deletes them. The layout item comes from takeAt() and belongs to the caller; deleting it leaves
// the widget alone.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

SetsPane::SetsPane(AppModel& model, TasksModel* tasks, SettingsNav& nav, QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(tasks), m_nav(nav)
{
    setObjectName(QStringLiteral("setsPane"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(listColumn());
    auto* line = new QWidget;
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    // A palette holds a copy of the colour, so the line has to fetch it again when the theme
    // changes.
    ThemeSignal::follow(line, [line] {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, Theme::current().separator);
        line->setPalette(pal);
    });
    row->addWidget(line);
    // The empty widget is a stand-by body: rebuildDetail() puts its own in, and setWidget()
    // deletes the one before.
    m_detail = scrollArea(new QWidget);
    m_detail->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row->addWidget(m_detail, 1);

    // Connected only after m_rows and m_detail exist, since selectionChanged() fills both and the
    // setSetID() call below can already trigger it.
    connect(&m_nav, &SettingsNav::setIDChanged, this, &SetsPane::selectionChanged);
    connect(&m_nav, &SettingsNav::fantasticalImportChanged, this, &SetsPane::showImporter);
    // A route that asked for the importer opens it once the pane stands in its window.
    if (m_nav.fantasticalImport())
        QTimer::singleShot(0, this, &SetsPane::showImporter);
    // Coming on screen without a selection takes the main window's set, else the first.
    if (!m_nav.setID()) {
        const std::optional<QUuid> chosen =
            m_model.selectedSet()
                ? m_model.selectedSetID()
                : (m_model.sets().isEmpty() ? std::nullopt : std::optional(m_model.sets().first().id));
        m_nav.setSetID(chosen);
    }
    // Needed even after the selection above: with an id already in the navigation, or with no sets
    // at all, no change signal has filled the columns.
    rebuildRows();
    rebuildDetail();
}

SetsPane::~SetsPane()
{
    // Leaving the screen keeps what was typed.
    commitName();
    // The sheet hangs on the window, which outlives the pane (a tab switch); the route still asks for it,
    // so the next sets pane opens it again.
    delete m_importer;
}

// Stores the name while the field still exists; a later rebuild would drop text that was never
// committed.
void SetsPane::hideEvent(QHideEvent* event)
{
    commitName();
    QWidget::hideEvent(event);
}

// Returns a copy of the set, so a caller can go on using it after a model call has changed the
// list. The result is empty when there are no sets or the id settled on matches none of them.
std::optional<CalendarSet> SetsPane::current() const
{
    QList<QUuid> ids;
    for (const CalendarSet& s : m_model.sets())
        ids << s.id;
    // The navigation's id may be missing or name a set that is gone, so it is resolved against the
    // ids that exist now.
    const std::optional<QUuid> shown = SettingsNav::shownSet(m_nav.setID(), ids);
    for (const CalendarSet& s : m_model.sets()) {
        if (shown && s.id == *shown)
            return s;
    }
    return std::nullopt;
}

// Reads the rows back from the layout, where rebuildRows() appended them in the model's order.
// Before listColumn() has made the layout, the list is empty.
QList<QWidget*> SetsPane::rows() const
{
    QList<QWidget*> out;
    for (int i = 0; m_rows && i < m_rows->count(); ++i) {
        if (QWidget* w = m_rows->itemAt(i)->widget())
            out << w;
    }
    return out;
}

// Builds the fixed frame of the left column once: header, scrolling row area, divider and buttons.
// The row area starts empty and is filled through m_rows by rebuildRows().
QWidget* SetsPane::listColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("setList"));
    column->setFixedWidth(kListWidth);
    column->setAutoFillBackground(true);
    ThemeSignal::follow(column, [column] {
        const Theme& theme = Theme::current();
        QColor ground = theme.windowBackground;
        // The under-page ground at half opacity over the window's.
        const QColor under = theme.underPageBackground;
        // One colour at half opacity over an opaque one is the mean of each channel: 0.96 and 0.90
        // give 0.93. The result is opaque itself.
        ground.setRgbF((ground.redF() + under.redF()) / 2,
                       (ground.greenF() + under.greenF()) / 2,
                       (ground.blueF() + under.blueF()) / 2);
        QPalette pal = column->palette();
        pal.setColor(QPalette::Window, ground);
        column->setPalette(pal);
    });
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    QLabel* header = SettingsText::label(L(QStringLiteral("セット")), UIType::note(), SettingsText::Tone::Secondary);
    header->setContentsMargins(16, 16, 16, 6);
    stack->addWidget(header);
    auto* body = new QWidget;
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(10, 0, 10, 0);
    m_rows->setSpacing(2);
    m_rows->setAlignment(Qt::AlignTop);
    stack->addWidget(scrollArea(body), 1);
    stack->addWidget(SettingsText::divider());
    auto* add = new IconTextButton(QStringLiteral("add_circle"),
                                   18,
                                   L(QStringLiteral("セットを追加")),
                                   UIType::note(),
                                   4,
                                   IconTextButton::Tone::Accent);
    add->setObjectName(QStringLiteral("addSet"));
    add->setToolTip(L(QStringLiteral("今見えているカレンダーが入った状態で作ります")));
    connect(add, &QPushButton::clicked, this, &SetsPane::addSet);
    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(12, 12, 12, 12);
    foot->setSpacing(8);
    foot->addWidget(add);
    if (QWidget* importer = importerButton())
        foot->addWidget(importer);
    stack->addLayout(foot);
    return column;
}

void SetsPane::rebuildRows()
{
    clear(m_rows);
    const std::optional<CalendarSet> shown = current();
    for (const CalendarSet& s : m_model.sets()) {
        auto* row = new SetRow(s.name, std::nullopt, shown && shown->id == s.id);
        const QUuid id = s.id;
        // Captures the id by value, because s refers to an entry of the model's list that may have
        // moved or gone by the time of the click.
        connect(row, &SetRow::clicked, this, [this, id] { choose(id); });
        m_rows->addWidget(row);
    }
}

// Replaces the whole detail area with the empty state or the editor of the current set. Text still
// in the old name field is lost here, so callers that want to keep it commit before they change
// the selection.
void SetsPane::rebuildDetail()
{
    const std::optional<CalendarSet> set = current();
    m_shown = set ? std::optional(set->id) : std::nullopt;
    // The setWidget() call further down deletes the old body along with its field and editor.
    // Clearing both pointers first keeps them from dangling, and in the empty state they stay
    // null.
    m_name = nullptr;
    m_editor = nullptr;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    if (!set) {
        m_detailState = QStringLiteral("empty");
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        column->addStretch(1);
        QLabel* none = SettingsText::label(
            L(QStringLiteral("まだセットはありません")), UIType::body(), SettingsText::Tone::Primary);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        QLabel* note = SettingsText::label(
            L(QStringLiteral("左下の「セットを追加」で作るか、Fantastical のカレンダーセットを読み込めます。")),
            UIType::note(),
            SettingsText::Tone::Secondary);
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note);
        if (QWidget* importer = importerButton())
            column->addWidget(importer, 0, Qt::AlignHCenter);
        column->addStretch(1);
        m_detail->setWidget(body);
        body->setAutoFillBackground(false);
        return;
    }
    m_detailState = QStringLiteral("editor");
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* nameSection = new QVBoxLayout;
    nameSection->setSpacing(6);
    nameSection->addWidget(
        SettingsText::label(L(QStringLiteral("名前")), UIType::note(), SettingsText::Tone::Secondary));
    m_name = new QLineEdit(set->name);
    m_name->setObjectName(QStringLiteral("setName"));
    m_name->setPlaceholderText(L(QStringLiteral("例: 仕事")));
    m_name->setFont(UIType::body());
    // Fires on Return and when the focus leaves the field, so no separate save button is needed.
    connect(m_name, &QLineEdit::editingFinished, this, &SetsPane::commitName);
    nameSection->addWidget(m_name);
    column->addLayout(nameSection);

    // The editor gets the id, not the set, and reads the stored set itself. That is why refresh()
    // can leave it standing while the id stays the same.
    m_editor = new SetEditor(m_model, m_tasks, set->id, [this](const CalInfo& cal) { recolor(cal); });
    column->addWidget(m_editor);

    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(0, 12, 0, 0);
    foot->setSpacing(16);
    foot->addWidget(SettingsText::divider());
    auto* remove = new IconTextButton(QStringLiteral("delete"),
                                      16,
                                      L(QStringLiteral("このセットを削除")),
                                      UIType::body(),
                                      6,
                                      IconTextButton::Tone::Destructive);
    remove->setObjectName(QStringLiteral("deleteSet"));
    connect(remove, &QPushButton::clicked, this, &SetsPane::confirmDelete);
    foot->addWidget(remove, 0, Qt::AlignLeft);
    column->addLayout(foot);
    column->addStretch(1);
    m_detail->setWidget(body);
    // Off again after setWidget(), for the same reason as in scrollArea().
    body->setAutoFillBackground(false);
}

// The rows are rebuilt each time, as names and order may have changed, but the detail only when
// another set is shown or none is left. A rebuild on every change would delete the name field
// under the user's hands, possibly while its own editingFinished signal is running: commitName()
// renames the set, and that is a model change too.
void SetsPane::refresh()
{
    rebuildRows();
    const std::optional<CalendarSet> set = current();
    if ((set ? std::optional(set->id) : std::nullopt) != m_shown)
        rebuildDetail();
}

// Rebuilds the detail without comparing ids, unlike refresh().
void SetsPane::selectionChanged()
{
    m_model.clearBulkUndo();
    rebuildRows();
    rebuildDetail();
}

// Goes by m_shown, not current(): once the navigation names another set, the field still holds the
// name of the set it was built for.
void SetsPane::commitName()
{
    if (!m_name || !m_shown)
        return;
    // The set whose name the field holds: when it is gone, the text belongs to no other set.
    const auto set = std::find_if(
        m_model.sets().cbegin(), m_model.sets().cend(), [this](const CalendarSet& s) { return s.id == *m_shown; });
    if (set == m_model.sets().cend())
        return;
    // Spaces of every width and tabs, not line breaks.
    const QString trimmed = trimmedTitle(m_name->text());
    if (trimmed.isEmpty()) {
        m_name->setText(set->name);
        return;
    }
    // Calls can follow one another, such as a lost focus and then hideEvent(). With "Work" stored
    // and " Work " in the field, the trimmed text equals the stored name and nothing is written.
    if (trimmed != set->name)
        m_model.renameSet(set->id, trimmed);
}

// The name is committed before the id changes, because the change signal rebuilds the detail and
// deletes the field.
void SetsPane::choose(const QUuid& id)
{
    commitName();
    m_nav.setSetID(id);
}

// Without a task store the titles stay empty. The set must be in the model before the navigation
// gets its id, or current() could not find it.
void SetsPane::addSet()
{
    commitName();
    QStringList titles;
    if (m_tasks) {
        for (const TaskList& list : m_tasks->lists())
            titles << list.title;
    }
    const NewSetLists lists = m_model.taskListsForNewSet(titles);
    const QUuid id = m_model.addSet(
        L(QStringLiteral("新しいセット")), std::nullopt, std::nullopt, lists.taskLists, lists.reminderLists);
    m_nav.setSetID(id);
    // The id's change signal has already rebuilt the detail, so m_name is now the new set's field.
    // With all its text selected, typing replaces the default name.
    if (m_name) {
        m_name->setFocus(Qt::OtherFocusReason);
        m_name->selectAll();
    }
}

// Asks in a window-modal box and returns at once; the deletion happens in the button's handler.
// The box belongs to the window and deletes itself on closing.
void SetsPane::confirmDelete()
{
    const std::optional<CalendarSet> set = current();
    if (!set)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning,
                                L(QStringLiteral("「%@」を削除しますか？"), SetEditor::shownName(set->name)),
                                L(QStringLiteral("「%@」を削除しますか？"), SetEditor::shownName(set->name)),
                                QMessageBox::NoButton,
                                window());
    box->setObjectName(QStringLiteral("deleteSetConfirm"));
    box->setInformativeText(
        L(QStringLiteral("カレンダーと予定は削除されません。セットの組み合わせだけが削除されます。")));
    QPushButton* remove = box->addButton(L(QStringLiteral("削除")), QMessageBox::DestructiveRole);
    box->addButton(L(QStringLiteral("キャンセル")), QMessageBox::RejectRole);
    box->setDefaultButton(remove);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    const QUuid id = set->id;
    // With the pane as context object, the connection ends if the pane is destroyed while the box
    // is still open.
    connect(remove, &QPushButton::clicked, this, [this, id] {
        // The event loop runs on while the box is open, so the selection may have changed
        // meanwhile. Only the set the question named is deleted.
        if (current() && current()->id == id)
            deleteCurrent();
    });
    box->show();
}

void SetsPane::deleteCurrent()
{
    const std::optional<CalendarSet> set = current();
    if (!set)
        return;
    m_model.deleteSet(set->id);
    // The first remaining set is taken, not a neighbour: deleting C out of A, B, C selects A.
    // After the last set the id is empty and the detail shows the empty state.
    m_nav.setSetID(m_model.sets().isEmpty() ? std::nullopt : std::optional(m_model.sets().first().id));
    // The same id after a refused delete: show the set again all the same.
    rebuildRows();
    rebuildDetail();
}

void SetsPane::recolor(const CalInfo& cal)
{
    CalendarColorSheet::open(m_model, cal, window());
}

// Makes a new button on each call, since the list column and the empty detail area each own one.
// The result is null when there is nothing to import from, so callers must check it.
QWidget* SetsPane::importerButton()
{
    if (!FantasticalImport::isInstalled())
        return nullptr;
    auto* button = new IconTextButton(QStringLiteral("download"),
                                      18,
                                      L(QStringLiteral("Fantastical から読み込む…")),
                                      UIType::note(),
                                      4,
                                      IconTextButton::Tone::Accent);
    button->setObjectName(QStringLiteral("fantasticalImport"));
    button->setToolTip(L(QStringLiteral("Fantastical のカレンダーセットを、セットとして読み込みます")));
    // The click only raises the navigation's flag; the flag's change signal then opens the sheet
    // through showImporter().
    connect(button, &QPushButton::clicked, this, [this] {
        commitName();
        m_nav.setFantasticalImport(true);
    });
    return button;
}

// The signal also comes when the flag is lowered, hence the first check; the second keeps a single
// sheet open. m_importer turns null by itself once the closed sheet is deleted, so a later request
// opens a new one.
void SetsPane::showImporter()
{
    if (!m_nav.fantasticalImport() || m_importer)
        return;
    // The sheet belongs to the window and may call back when the pane is gone; the guarded pointer
    // is null then.
    QPointer<SetsPane> pane(this);
    m_importer = new FantasticalImportSheet(
        m_model,
        [pane] {
            if (pane)
                pane->importerClosed();
        },
        window());
    m_importer->setAttribute(Qt::WA_DeleteOnClose);
    m_importer->setWindowModality(Qt::WindowModal);
    m_importer->show();
}

// Lowers the flag so that the next click changes it again and signals. A selection that still
// exists is kept; otherwise the first set is taken, as after an import into an empty list.
void SetsPane::importerClosed()
{
    m_nav.setFantasticalImport(false);
    QList<QUuid> ids;
    for (const CalendarSet& s : m_model.sets())
        ids << s.id;
    if (!m_nav.setID() || !ids.contains(*m_nav.setID()))
        m_nav.setSetID(ids.isEmpty() ? std::nullopt : std::optional(ids.first()));
}
