/*
 * Builds the context menu of an event and wires its entries to the model. The constructor settles
 * once which events the entries act on, adds the entries both cases share, then branches to the
 * set for one event or for several. Either branch can fill a calendar submenu through
 * addCalendars, which takes two callbacks: one decides which calendar is ticked, the other carries
 * out the move. Entries act on the event or list copied when the menu was built, except the delete
 * of several events, which leaves it to the model to use its selection at that moment.
 */
#include "views/widgets/EventContextMenu.h"

#include "core/L.h"
#include "model/AppModel.h"

#include <QPainter>
#include <QPixmap>

namespace {

/// A 12-point ring in the calendar's colour.
QIcon ring(const Color& color)
{
    // 24 pixels at a ratio of 2 make 12 logical points, and the drawing below counts in points.
    // The ellipse spans 1.5 to 10.5 and its 2-point pen reaches 0.5 to 11.5, so the ring is not
    // cut at the edge.
    QPixmap pixmap(24, 24);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgbF(color.r, color.g, color.b, color.a), 2));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

} // namespace

QList<EventInfo> EventContextMenu::targets(const AppModel& model, const EventInfo& event)
{
    const QList<EventInfo> selected = model.selectedEvents();
    // An event outside the selection gets a menu of its own, however many others are selected.
    if (model.isSelected(event) && selected.size() > 1)
        return selected;
    return {event};
}

EventContextMenu::EventContextMenu(AppModel& model, const EventInfo& event, QWidget* parent)
    : QMenu(parent), m_model(model), m_event(event)
{
    setObjectName(QStringLiteral("eventContextMenu"));
    const bool writable = m_model.isWritable(event);
    const QList<EventInfo> events = targets(m_model, event);
    const QString suffix =
        events.size() < 2 ? QString() : L(QStringLiteral("（%@件）"), {QString::number(events.size())});

    addAction(writable ? L(QStringLiteral("編集…")) : L(QStringLiteral("開く…")), this, [this] {
        // Editing concerns the clicked event alone, so a multi-selection is reduced to it before
        // the editor opens.
        m_model.selectOnly(m_event);
        m_model.setEditingEvent(m_event);
    });
    addAction(L(QStringLiteral("コピー")) + suffix, this, [this, events] { m_model.copy(events, false); });
    addAction(L(QStringLiteral("テンプレートにする")), this, [this] { m_model.addTemplate(m_event); });
    // One visible event is enough for the hide label; the label for showing again needs every
    // event hidden.
    const bool allHidden =
        std::all_of(events.begin(), events.end(), [this](const EventInfo& e) { return m_model.isHidden(e); });
    addAction((allHidden ? L(QStringLiteral("表示に戻す")) : L(QStringLiteral("非表示"))) + suffix,
              this,
              [this, events] { m_model.toggleHidden(events); });
    if (events.size() < 2)
        addSingle(writable);
    else
        addSeveral(events, suffix);
}

void EventContextMenu::addSingle(bool writable)
{
    // A read-only event keeps just the entries the constructor has already added.
    if (!writable)
        return;
    addAction(L(QStringLiteral("カット")), this, [this] { m_model.copy({m_event}, true); });
    addAction(L(QStringLiteral("複製")), this, [this] { m_model.duplicate(m_event, 0); });
    if (m_event.isRecurring) {
        addAction(L(QStringLiteral("カレンダーを変更（繰り返しの予定は不可）")))->setEnabled(false);
    } else {
        QMenu* menu = addMenu(L(QStringLiteral("カレンダーを変更")));
        addCalendars(
            menu,
            [this](const CalInfo& c) { return c.id == m_event.calendarID; },
            [this](const QString& id) { m_model.moveToCalendar(m_event, id); });
    }
    addSeparator();
    QAction* remove = addAction(L(QStringLiteral("削除…")), this, [this] { m_model.requestDelete(m_event); });
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    remove->setObjectName(QStringLiteral("destructive"));
}

void EventContextMenu::addSeveral(const QList<EventInfo>& events, const QString& suffix)
{
    QList<EventInfo> movable;
    bool anyWritable = false;
    // Cut and delete need one writable event, while a change of calendar needs events that are
    // writable and not recurring. With four events, one read-only and one recurring, movable holds
    // two: the submenu title says 2 and the cut entry says 4.
    for (const EventInfo& e : events) {
        const bool w = m_model.isWritable(e);
        anyWritable = anyWritable || w;
        if (w && !e.isRecurring)
            movable.append(e);
    }
    if (anyWritable)
        addAction(L(QStringLiteral("カット")) + suffix, this, [this, events] { m_model.copy(events, true); });
    const QString title =
        L(QStringLiteral("カレンダーを変更")) +
        (movable.size() == events.size()
             ? suffix
             : L(QStringLiteral("（%@件。繰り返し・書き込めない予定を除く）"), {QString::number(movable.size())}));
    QMenu* menu = addMenu(title);
    // all_of is true for an empty list, which would tick every calendar; disabling the submenu
    // keeps that state out of reach.
    menu->setEnabled(!movable.isEmpty());
    addCalendars(
        menu,
        [movable](const CalInfo& c) {
            // A calendar is ticked only when all movable events are already in it, so a mixed
            // selection ticks none.
            return std::all_of(
                movable.begin(), movable.end(), [&c](const EventInfo& e) { return e.calendarID == c.id; });
        },
        [this, movable](const QString& id) { m_model.moveManyToCalendar(movable, id); });
    if (anyWritable) {
        addSeparator();
        QAction* remove =
            addAction(L(QStringLiteral("削除…")) + suffix, this, [this] { m_model.requestDeleteSelected(); });
        remove->setObjectName(QStringLiteral("destructive"));
    }
}

void EventContextMenu::addCalendars(QMenu* menu,
                                    const std::function<bool(const CalInfo&)>& checked,
                                    const std::function<void(const QString&)>& choose)
{
    QList<CalInfo> shown;
    QList<CalInfo> others;
    for (const CalInfo& c : m_model.calendars()) {
        if (c.writable)
            (m_model.isVisible(c) ? shown : others).append(c);
    }
    // Without a visible writable calendar the hidden ones go straight into the menu, not into a
    // submenu standing alone.
    if (shown.isEmpty()) {
        addGroups(menu, others, checked, choose);
        return;
    }
    addGroups(menu, shown, checked, choose);
    if (!others.isEmpty()) {
        menu->addSeparator();
        addGroups(menu->addMenu(L(QStringLiteral("ほかのカレンダー"))), others, checked, choose);
    }
}

void EventContextMenu::addGroups(QMenu* menu,
                                 const QList<CalInfo>& cals,
                                 const std::function<bool(const CalInfo&)>& checked,
                                 const std::function<void(const QString&)>& choose)
{
    for (const AppModel::CalendarGroup& group : m_model.groupedCalendars(cals)) {
        menu->addSection(group.account);
        for (const CalInfo& c : group.calendars) {
            // The action outlives this loop and the caller's callback references, so the lambda
            // copies both choose and the id.
            QAction* a = menu->addAction(ring(c.color), c.ref.title, this, [choose, id = c.id] { choose(id); });
            a->setCheckable(true);
            a->setChecked(checked(c));
        }
    }
}
