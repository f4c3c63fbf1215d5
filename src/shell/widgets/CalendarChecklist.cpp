/*
 * Shows the calendars grouped by account, with check rows, bulk buttons and drag zones for
 * reordering. Checking and bulk switching go through the callbacks in the options, while drops and
 * undo go straight to the model. The list is not patched in place: model signals and a change of
 * colour scheme schedule a rebuild, which replaces the body with the rows and zones in it. Each
 * zone is entered in m_zones under its key, and track uses that map to light the one under the
 * drag.
 */
#include "shell/widgets/CalendarChecklist.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/CalendarOrderSheet.h"
#include "shell/widgets/CalendarRow.h"
#include "shell/widgets/ChecklistZone.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/ShellParts.h"
#include "shell/widgets/ShownRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The prefixes keep the kinds of zone apart in one key map. The source prefix also marks a dragged
// account, which sourceName checks; the key of the final zone has no colon after "src" and so does
// not pass as an account.
const QString kSourcePrefix = QStringLiteral("src:");
const QString kEndPrefix = QStringLiteral("end:");
const QString kFinalEnd = QStringLiteral("srcend");

QToolButton* textButton(const QString& text, const QString& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setText(text);
    b->setFont(UIType::note());
    b->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The icon widget exists only to be drawn into a pixmap and is deleted at once. The button
        // keeps that picture, so it does not follow later theme changes by itself.
        auto* glyph = new MIcon(icon, 16, false, 400, b);
        glyph->hide();
        b->setIcon(QIcon(glyph->grab()));
        delete glyph;
    }
    ThemeSignal::follow(b, [b] {
        QPalette p = b->palette();
        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
            // Setting a role without a group writes it for the disabled state too, so the disabled
            // colour has to be set after it.
            p.setColor(role, Theme::current().accent);
            p.setColor(QPalette::Disabled, role, Theme::current().secondary);
        }
        b->setPalette(p);
    });
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QWidget* handle(QWidget* parent)
{
    auto* h = new MIcon(QStringLiteral("drag_indicator"), 16, false, 400, parent);
    ThemeSignal::tint(h, QPalette::WindowText, &Theme::tertiary);
    h->setCursor(Qt::OpenHandCursor);
    return h;
}

// Takes over the widget and deletes it, so callers pass one without a parent and must not use it
// afterwards. It was never laid out, hence adjustSize before the grab.
QPixmap preview(QWidget* w)
{
    w->adjustSize();
    QPixmap pixmap = w->grab();
    delete w;
    return pixmap;
}

} // namespace

CalendarChecklist::CalendarChecklist(AppModel& model, Options options, QWidget* parent)
    : QWidget(parent), m_model(model), m_options(std::move(options))
{
    setObjectName(QStringLiteral("calendarChecklist"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    for (auto signal : {&AppModel::calendarsChanged,
                        &AppModel::settingsChanged,
                        &AppModel::bulkUndoChanged,
                        &AppModel::selectedSetIDChanged})
        connect(&m_model, signal, this, &CalendarChecklist::scheduleRebuild);
    // Button icons and drag pictures are grabbed pixmaps in the colours of their time; building
    // the list again renews them.
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, &CalendarChecklist::scheduleRebuild);
    rebuild();
}

// Tells a dragged account from a dragged calendar: "src:Home" gives "Home", and a text without the
// prefix gives nothing. Only the leading prefix is cut, so an account name may contain colons.
std::optional<QString> CalendarChecklist::sourceName(const QString& text)
{
    if (!text.startsWith(kSourcePrefix))
        return std::nullopt;
    return text.mid(kSourcePrefix.size());
}

// Only the first dropped text counts, here and in the other drop methods. The result tells the
// zone whether the drop was taken; an empty list is refused.
bool CalendarChecklist::dropOnRow(const CalInfo& cal, const QStringList& texts)
{
    if (texts.isEmpty())
        return false;
    m_model.moveCalendar(texts.first(), cal.ref);
    return true;
}

bool CalendarChecklist::dropOnHeader(const QString& account, const QStringList& texts)
{
    // Headers take accounts only: a calendar's key has no source prefix, so the drop is refused
    // and the model is left alone.
    const std::optional<QString> moved = texts.isEmpty() ? std::nullopt : sourceName(texts.first());
    if (!moved)
        return false;
    m_model.moveSource(*moved, account);
    return true;
}

bool CalendarChecklist::dropOnEnd(const QString& account, const QStringList& texts)
{
    if (texts.isEmpty())
        return false;
    m_model.moveCalendarToEndOf(texts.first(), account);
    return true;
}

bool CalendarChecklist::dropOnFinalEnd(const QStringList& texts)
{
    const std::optional<QString> moved = texts.isEmpty() ? std::nullopt : sourceName(texts.first());
    if (!moved)
        return false;
    // Without a target account there is nothing to place the moved one against; this is the drop
    // below the last group.
    m_model.moveSource(*moved, std::nullopt);
    return true;
}

// A zone can clear only its own mark. If the drag enters B before A reports that it was left, A's
// late message does not match the target, and B stays lit.
void CalendarChecklist::track(const QString& key, bool targeted)
{
    if (targeted)
        m_dropTarget = key;
    else if (m_dropTarget == key)
        m_dropTarget.reset();
    for (auto it = m_zones.cbegin(); it != m_zones.cend(); ++it)
        it.value()->setLit(m_dropTarget == it.key());
}

// The undo button appears beside the bulk buttons it belongs to: the scope must match, and the
// undo must be for the set this list edits. That is the set from the options or, without one, the
// selected set; with neither there is no button.
bool CalendarChecklist::showsUndo(const QString& scope) const
{
    const std::optional<AppModel::BulkUndo>& undo = m_model.bulkUndo();
    if (!undo || undo->scope != scope)
        return false;
    const std::optional<QUuid> owner = m_options.setID ? m_options.setID : m_model.selectedSetID();
    return owner && undo->setID == *owner;
}

void CalendarChecklist::scheduleRebuild()
{
    // A drop arrives inside the zone that the rebuild replaces: the rebuild waits for the event loop.
    m_later.request();
}

void CalendarChecklist::rebuild()
{
    // Rebuilds run from the event loop (never inside a drop on a zone they replace), so the old rows go at once.
    delete m_body;
    // Deleting the body destroyed the zones, and the map held plain pointers to them. It is
    // emptied before new zones are entered.
    m_zones.clear();
    m_body = new QWidget(this);
    auto* stack = new QVBoxLayout(m_body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    QToolButton* order = textButton(L(QStringLiteral("並べ替え…")), QStringLiteral("swap_vert"), m_body);
    order->setObjectName(QStringLiteral("orderButton"));
    order->setToolTip(L(QStringLiteral("アカウントとカレンダーの順番を、広い画面で並べ替える")));
    connect(order, &QToolButton::clicked, this, [this] { CalendarOrderSheet::open(m_model, window()); });
    header->addWidget(order);
    header->addStretch(1);
    // bulkButtons calls setAll without testing it, so both places that add the buttons check it
    // first.
    if (m_options.setAll)
        header->addWidget(bulkButtons(m_model.calendars(), L(QStringLiteral("すべてのカレンダー")), m_body));
    stack->addLayout(header);

    for (const AppModel::CalendarGroup& group : m_model.groupedCalendars(m_model.calendars())) {
        stack->addWidget(sourceHeader(group.account, group.calendars, m_body));
        for (const CalInfo& cal : group.calendars)
            stack->addWidget(row(cal, m_body));
        // The zone under a group's last row takes calendars for the end of that account, a place
        // that dropping on a row does not name.
        stack->addWidget(endZone(kEndPrefix + group.account, group.account, m_body));
    }
    stack->addWidget(endZone(kFinalEnd, std::nullopt, m_body));
    m_column->addWidget(m_body);
    // Clears no target, since it names no zone; it only sets the light of the newly built zones
    // from the target as it stands.
    track(QString(), false);
}

QWidget* CalendarChecklist::bulkButtons(const QList<CalInfo>& cals, const QString& scope, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    qsizetype on = 0;
    // Without an isOn callback the count stays 0 and the calendars are treated as off.
    for (const CalInfo& c : cals)
        on += m_options.isOn && m_options.isOn(c) ? 1 : 0;
    if (showsUndo(scope)) {
        QToolButton* undo = textButton(L(QStringLiteral("元に戻す")), QStringLiteral("undo"), box);
        undo->setObjectName(QStringLiteral("bulkUndo:") + scope);
        undo->setToolTip(L(QStringLiteral("クリックする前の選択に戻す（%@）"),
                           QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
        connect(undo, &QToolButton::clicked, this, [this] { m_model.undoBulk(); });
        row->addWidget(undo);
    }
    // The helper borrows the local variables, as it is used only within this call. The click
    // handler inside it runs much later and therefore holds its own copies of the calendars, value
    // and scope.
    const auto bulk = [&](const QString& text, const QString& help, bool value, bool disabled, const QString& id) {
        QToolButton* b = textButton(text, QString(), box);
        b->setObjectName(id + scope);
        b->setToolTip(L(help, scope));
        b->setEnabled(!disabled);
        connect(b, &QToolButton::clicked, this, [this, cals, value, scope] { m_options.setAll(cals, value, scope); });
        row->addWidget(b);
    };
    // A button is disabled when it would change nothing. With 5 calendars, 5 on disables this one,
    // 0 on disables the next, and 2 on leaves both usable; an empty list disables both.
    bulk(L(QStringLiteral("すべてを選択")),
         QStringLiteral("「%@」をすべて表示する"),
         true,
         !m_options.enabled || on == cals.size(),
         QStringLiteral("bulkOn:"));
    bulk(L(QStringLiteral("すべてを選択解除")),
         QStringLiteral("「%@」をすべて表示しない"),
         false,
         !m_options.enabled || on == 0,
         QStringLiteral("bulkOff:"));
    return box;
}

QWidget* CalendarChecklist::sourceHeader(const QString& account, const QList<CalInfo>& cals, QWidget* parent)
{
    // One key serves as the zone's name for track and as its drag text, so a dragged header
    // arrives at a drop with the prefix that sourceName looks for.
    const QString key = kSourcePrefix + account;
    auto* zone = new ChecklistZone(key,
                                   {[this, key](bool on) { track(key, on); },
                                    [this, account](const QStringList& t) { return dropOnHeader(account, t); }},
                                   parent);
    zone->setToolTip(L(QStringLiteral("ドラッグして、アカウントの順番を入れ替える")));
    zone->setLineOffset(4);
    auto* row = new QHBoxLayout(zone);
    row->setContentsMargins(0, 8, 0, 2);
    row->setSpacing(6);
    row->addWidget(handle(zone));
    auto* name = new ElidedLabel(account, Qt::ElideMiddle, zone);
    name->setFont(UIType::note());
    ThemeSignal::tint(name, QPalette::WindowText, &Theme::secondary);
    row->addWidget(name, 1);
    row->addSpacing(8);
    if (m_options.setAll)
        row->addWidget(bulkButtons(cals, account, zone));
    // No parent, because preview deletes it after taking the picture.
    auto* picture = new QLabel(account);
    picture->setFont(UIType::bodyBold());
    picture->setContentsMargins(6, 6, 6, 6);
    zone->setDragSource(key, preview(picture));
    m_zones.insert(key, zone);
    return zone;
}

QWidget* CalendarChecklist::row(const CalInfo& cal, QWidget* parent)
{
    const QString key = cal.ref.key();
    auto* zone = new ChecklistZone(
        key,
        {[this, key](bool on) { track(key, on); }, [this, cal](const QStringList& t) { return dropOnRow(cal, t); }},
        parent);
    auto* line = new QHBoxLayout(zone);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(handle(zone));
    // The calendar is marked as the target by its id; with no target set, no row is marked.
    const std::optional<CalInfo> target = m_model.targetCalendar();
    auto* check = new CalendarRow(
        cal, m_options.isOn && m_options.isOn(cal), m_options.enabled, target && target->id == cal.id, zone);
    connect(check, &CalendarRow::clicked, this, [this, cal] {
        if (m_options.toggle)
            m_options.toggle(cal);
    });
    line->addWidget(check, 1);
    auto* picture = new ShownRow(cal.ref.title, ShellParts::toQColor(cal.color), false, false);
    picture->setContentsMargins(6, 6, 6, 6);
    zone->setDragSource(key, preview(picture), check);
    if (m_options.recolor) {
        zone->setContextMenuPolicy(Qt::CustomContextMenu);
        // With this policy Qt leaves the menu request to the parent, so a right click on the row
        // opens the zone's menu, the same as one beside it.
        check->setContextMenuPolicy(Qt::NoContextMenu);
        connect(zone, &QWidget::customContextMenuRequested, this, [this, zone, cal](const QPoint& at) {
            QMenu menu(zone);
            menu.addAction(L(QStringLiteral("色を変更…")), this, [this, cal] { m_options.recolor(cal); });
            menu.exec(zone->mapToGlobal(at));
        });
    }
    m_zones.insert(key, zone);
    return zone;
}

// Serves both kinds of end zone: with an account, a drop puts a calendar at the end of that
// account; without one, it moves a whole account to the end.
QWidget* CalendarChecklist::endZone(const QString& key, const std::optional<QString>& account, QWidget* parent)
{
    auto* zone = new ChecklistZone(
        key,
        {[this, key](bool on) { track(key, on); },
         [this, account](const QStringList& t) { return account ? dropOnEnd(*account, t) : dropOnFinalEnd(t); }},
        parent);
    zone->setFixedHeight(12);
    m_zones.insert(key, zone);
    return zone;
}
