/*
 * Puts the calendar views into the state a scene asks for, draws an open context menu into the
 * capture and writes the views' state as text. The step before the capture works on widgets that
 * already exist: it expands a month day, then presets a block drag, then pops up the menu. That
 * menu and its position are shared through two file-level variables, so the capture and the dump
 * show a menu only after this step has opened one. Drags and expanded days are read back from the
 * views and the model instead.
 */
#include "app/GridScene.h"

#include "app/MenuText.h"
#include "app/SnapshotScene.h"
#include "core/DateText.h"
#include "model/AppModel.h"
#include "views/list/widgets/EventListRow.h"
#include "views/month/widgets/MonthTimedRow.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/EventBlock.h"
#include "views/timegrid/widgets/TimeGridCanvas.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventContextMenu.h"
#include "views/widgets/GoToDateSheet.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <cstdio>

namespace {

// The menu the scene opened and where it asked for it: a window kept off every screen would see the menu
// pushed onto one, away from the event it belongs to.
QPointer<EventContextMenu> g_menu;
// In global screen coordinates; set together with g_menu and used only while that menu is visible.
QPoint g_menuAt;
// Farther than any window reaches.
constexpr double kMaxDragPoints = 100'000;

QString dayText(Instant t)
{
    return DateText::string(t, QStringLiteral("MM/dd（E）"));
}

// Searches under every visible top-level window, so the sheet is found whichever of them holds it.
// The first match is returned, or null when there is none.
GoToDateSheet* openSheet()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* sheet = w->findChild<GoToDateSheet*>())
            return sheet;
    }
    return nullptr;
}

/// The event a view shows, for the views that show one; ghosts do not count.
std::optional<EventInfo> shownEvent(QWidget* w)
{
    if (auto* bar = qobject_cast<BarView*>(w)) {
        // The event pointer is null for a bar that carries something else. The event is returned
        // by value, so callers hold no pointer into the widget.
        if (const EventInfo* e = bar->bar().item.event(); e && bar->look() == BarView::Look::Event)
            return *e;
        return std::nullopt;
    }
    if (auto* row = qobject_cast<MonthTimedRow*>(w))
        return row->event();
    if (auto* row = qobject_cast<EventListRow*>(w))
        return row->event();
    return std::nullopt;
}

/// A place that shows an event: a view of its own, or a block the time grid paints (`area` in `view`).
struct Shown {
    QWidget* view = nullptr;
    QRect area;
    EventInfo event;
};

// Lists widgets of their own before painted blocks, each with its area in its own view's
// coordinates. openContextMenu() takes the first suitable entry, so this order decides which place
// gets the menu.
QList<Shown> shownWithTitle(QWidget& window, const QString& title)
{
    QList<Shown> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const std::optional<EventInfo> e = shownEvent(w);
        if (e && e->title == title && w->isVisible() && !w->visibleRegion().isEmpty())
            out.append({w, w->rect(), *e});
    }
    for (TimeGridView* grid : window.findChildren<TimeGridView*>()) {
        TimeGridCanvas* canvas = grid->canvas();
        if (!canvas->isVisible())
            continue;
        // A painted block is judged by its rectangle: it counts as soon as part of it meets the
        // canvas's visible region, and not when it is scrolled fully out of sight.
        const QRegion seen = canvas->visibleRegion();
        for (const EventBlock* block : canvas->blocks()) {
            if (block->event().title == title && !block->isGhost() && seen.intersects(block->geometry()))
                out.append({canvas, block->geometry(), block->event()});
        }
    }
    return out;
}

void openContextMenu(AppModel& model, QWidget& window, const QString& title)
{
    // A view in sight, that of a selected occurrence first (a list holds every occurrence of a series).
    std::optional<Shown> chosen;
    for (const Shown& s : shownWithTitle(window, title)) {
        if (AppModel::isGhost(s.event))
            continue;
        // A later place replaces the chosen one only if it is selected and the chosen one is not.
        // With unselected, selected, selected the second wins; with none selected the first stays.
        if (!chosen || (model.isSelected(s.event) && !model.isSelected(chosen->event)))
            chosen = s;
    }
    if (!chosen)
        return;
    // The QPointer turns null by itself when the menu is destroyed, which is what the later checks
    // of g_menu rely on.
    g_menu = new EventContextMenu(model, chosen->event, chosen->view);
    const QRect& r = chosen->area;
    // Halfway across and at most 10 pixels down: an area of 200 by 60 gives the offset (100, 10),
    // one of 200 by 14 gives (100, 7).
    g_menuAt = chosen->view->mapToGlobal(r.topLeft() + QPoint(r.width() / 2, std::min(r.height() / 2, 10)));
    // popup() returns at once, where exec() would block here until the menu closed and the capture
    // could not show it.
    g_menu->popup(g_menuAt);
}

// Says on the output why a step was not taken, as the other scene steps do.
void refuseStep(const QString& step, const QString& value, const QString& why)
{
    // This form of arg() fills all three places in one pass, so a value that itself contains "%3"
    // is printed as it stands.
    const QString line = QStringLiteral("scene: %1 \"%2\" refused: %3\n").arg(step, value, why);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Checks the whole value before any grid is touched, and each failed check prints its reason and
// ends the step. A title that no grid accepts ends it without a message.
void presetBlockDrag(QWidget& window, const QString& value)
{
    const QString step = QStringLiteral("PLENNA_BLOCKDRAG");
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return refuseStep(step, value, QStringLiteral("not <title>:<move|top|bottom>:<dx>,<dy>"));
    // Only the last two colons split, so a title may hold colons itself.
    const QString title = parts.mid(0, parts.size() - 2).join(QLatin1Char(':'));
    // "Stand-up: A:top:0,-30" splits into four parts: the last is the distance, the one before it
    // the kind, and the rest joined again give "Stand-up: A".
    const QString kind = parts[parts.size() - 2];
    const QStringList by = parts.last().split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    // value() returns an empty string for a missing part, which fails to convert, so "30" alone is
    // refused without reading past the list. The size check below catches "1,2,3".
    const double dx = by.value(0).toDouble(&okX);
    const double dy = by.value(1).toDouble(&okY);
    // "nan", "inf" and distances no window has would turn into nonsense times further on.
    const auto sane = [](double v) { return std::isfinite(v) && std::abs(v) <= kMaxDragPoints; };
    if (by.size() != 2 || !okX || !okY || !sane(dx) || !sane(dy))
        return refuseStep(step, value, QStringLiteral("the distance is not two numbers of points"));
    // Stays empty for "move"; a set edge makes the drag a resize.
    std::optional<TimeGridDrag::Edge> edge;
    if (kind == QLatin1String("top"))
        edge = TimeGridDrag::Edge::Top;
    else if (kind == QLatin1String("bottom"))
        edge = TimeGridDrag::Edge::Bottom;
    else if (kind != QLatin1String("move"))
        return refuseStep(step, value, QStringLiteral("the drag is not move, top or bottom"));
    // Stops at the first grid whose presetDrag() returns true, so no more than one of them accepts
    // the drag.
    for (TimeGridView* grid : window.findChildren<TimeGridView*>()) {
        if (grid->canvas()->presetDrag(title, edge, QPointF(dx, dy)))
            return;
    }
}

} // namespace

void GridScene::run(AppModel& model, QWidget& window, const Env& env)
{
    Q_UNUSED(window);
    if (env.value(QStringLiteral("PLENNA_SHEET")) != QLatin1String("gotodate"))
        return;
    model.setAskingDate(true);
    // Looked up only after the model was told to ask for a date; if no sheet is visible by then,
    // the text is dropped.
    if (GoToDateSheet* sheet = openSheet(); sheet && env.contains(QStringLiteral("PLENNA_GOTODATE")))
        sheet->textField()->setText(env.value(QStringLiteral("PLENNA_GOTODATE")));
}

void GridScene::beforeCapture(AppModel& model, QWidget& window, const Env& env)
{
    if (env.contains(QStringLiteral("PLENNA_EXPAND"))) {
        if (const auto day = SnapshotScene::stepDate(
                QStringLiteral("PLENNA_EXPAND"), env.value(QStringLiteral("PLENNA_EXPAND")), model.calendar())) {
            for (MonthView* month : window.findChildren<MonthView*>())
                month->setExpandedDay(*day);
        }
    }
    if (env.contains(QStringLiteral("PLENNA_BLOCKDRAG")))
        presetBlockDrag(window, env.value(QStringLiteral("PLENNA_BLOCKDRAG")));
    // Comes last because the menu's position is measured from the views, which the steps above may
    // have changed.
    if (env.contains(QStringLiteral("PLENNA_CONTEXT_MENU")))
        openContextMenu(model, window, env.value(QStringLiteral("PLENNA_CONTEXT_MENU")));
}

QImage GridScene::withMenus(const QImage& image, const QWidget* view)
{
    // Without a visible menu or a view to map its position with, the image goes back unchanged; a
    // null image cannot be painted on.
    if (!g_menu || !g_menu->isVisible() || !view || image.isNull())
        return image;
    // A QImage shares its pixels until one copy is painted on, so the caller's image keeps its
    // content.
    QImage out = image;
    QPainter p(&out);
    // The stored point is turned into the view's coordinates: with the view's corner at (100, 50)
    // on the screen, a menu asked for at (340, 210) is drawn at (240, 160).
    g_menu->render(&p, view->mapFromGlobal(g_menuAt), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return out;
}

QStringList GridScene::dumpLines(const AppModel& model, const QWidget& window)
{
    QStringList lines;
    if (const GoToDateSheet* sheet = openSheet()) {
        lines << QStringLiteral("goToDate: text=") + sheet->textField()->text() + QStringLiteral(" picked=") +
                     dayText(sheet->picked()) + QStringLiteral(" month=") + dayText(sheet->month()) +
                     QStringLiteral(" preview=") + sheet->preview()->text();
    }
    if (g_menu && g_menu->isVisible())
        lines << QStringLiteral("contextMenu: ") + MenuText::entries(*g_menu);
    for (const TimeGridView* grid : window.findChildren<TimeGridView*>()) {
        const auto& state = grid->canvas()->drag().state();
        if (!state)
            continue;
        for (const EventBlock* block : grid->canvas()->blocks()) {
            // One event can have several blocks, so the id alone is not enough: only blocks that
            // carry a preview get a line, which also makes the dereference below valid.
            if (block->event().id() != state->eventID || !block->preview())
                continue;
            // The edge matters only when the kind is not Move; whatever is not the top edge is
            // then written as "bottom".
            const char* kind = state->kind == TimeGridDrag::Kind::Move  ? "move"
                               : state->edge == TimeGridDrag::Edge::Top ? "top"
                                                                        : "bottom";
            lines << QStringLiteral("blockDrag: ") + block->event().title + QLatin1Char(' ') + QLatin1String(kind) +
                         QStringLiteral(" preview=") + *block->preview();
        }
    }
    if (const auto& move = model.dayMove())
        lines << QStringLiteral("dayMove: ") + move->event.title + QStringLiteral(" days=") +
                     QString::number(move->days);
    for (const MonthView* month : window.findChildren<MonthView*>()) {
        if (const auto day = month->expandedDay())
            lines << QStringLiteral("expandedDay: ") + dayText(*day);
    }
    return lines;
}
