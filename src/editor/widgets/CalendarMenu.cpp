/*
 * Shows the selected calendar on a tool button and offers the others in its menu. setCalendars()
 * stores the list and rebuilds the menu, while setSelection() only refreshes the button and the
 * ticks. Picking an item goes through setSelection() and then emits chosen(); a selection set from
 * code emits nothing.
 */
#include "editor/widgets/CalendarMenu.h"

#include "core/L.h"
#include "editor/widgets/EditorLook.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"

#include <QMenu>
#include <QPainter>

namespace {

constexpr double kRing = 12;
constexpr double kRingInset = 1.75;
constexpr double kRingLine = 3;

QColor qColor(const Color& c)
{
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
}

} // namespace

CalendarMenu::CalendarMenu(QWidget* parent) : QToolButton(parent), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("calendarMenu"));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(int(kRing), int(kRing)));
    setFont(UIType::body());
    // Borderless, with the menu's chevron beside the title rather than under it.
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding-right: 14px; }"
                                 "QToolButton::menu-indicator { subcontrol-origin: padding;"
                                 " subcontrol-position: right center; }"));
    setMenu(m_menu);
    ThemeSignal::follow(this, [this] { refreshFace(); });
}

void CalendarMenu::setCalendars(const QList<CalInfo>& calendars,
                                const QString& selection,
                                const QStringList& sourceOrder,
                                const InSet& inSet)
{
    m_calendars = calendars;
    m_selection = selection;
    m_sourceOrder = sourceOrder;
    m_inSet = inSet;
    // The rebuild reads the four members stored above. The face comes last because it also sets
    // the ticks of the new items.
    rebuildMenu();
    refreshFace();
}

void CalendarMenu::setSelection(const QString& id)
{
    m_selection = id;
    refreshFace();
}

std::optional<CalInfo> CalendarMenu::current() const
{
    // The selection may name a calendar that isn't in the list; the result is then none and the
    // button shows its prompt.
    for (const CalInfo& cal : m_calendars) {
        if (cal.id == m_selection)
            return cal;
    }
    return std::nullopt;
}

CalendarMenu::Sections
CalendarMenu::sections(const QList<CalInfo>& calendars, const QStringList& sourceOrder, const InSet& inSet)
{
    QList<CalInfo> inside;
    QList<CalInfo> outside;
    for (const CalInfo& cal : calendars)
        (!inSet || inSet(cal) ? inside : outside).append(cal);
    // With five calendars and two in the set, the top gets two and the submenu three. With none in
    // the set all five move to the top, so the menu is never just a submenu.
    if (inside.isEmpty())
        return {AppModel::grouped(outside, sourceOrder), {}};
    return {AppModel::grouped(inside, sourceOrder), AppModel::grouped(outside, sourceOrder)};
}

QIcon CalendarMenu::ring(const QColor& color)
{
    QPixmap pixmap(int(kRing * 2), int(kRing * 2));
    // The pixmap is 24 pixels wide at ratio 2, so painting below uses 12 logical units. The ratio
    // must be set before the painter starts.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, kRingLine));
    p.setBrush(Qt::NoBrush);
    // The inset leaves room for the pen: the outline runs from 1.75 to 10.25, and half the 3-unit
    // line on each side takes it to 0.25 and 11.75, just inside the 12 units.
    p.drawEllipse(QRectF(0, 0, kRing, kRing).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset));
    p.end();
    return QIcon(pixmap);
}

void CalendarMenu::addGroups(QMenu* menu, const QList<Group>& groups)
{
    for (const Group& group : groups) {
        // The account's title heads its calendars, verbatim.
        QAction* heading = menu->addAction(group.account);
        // Disabled and not checkable, the heading can't be picked, and refreshFace() passes over
        // it.
        heading->setEnabled(false);
        QFont bold = UIType::note();
        bold.setWeight(QFont::DemiBold);
        heading->setFont(bold);
        for (const CalInfo& cal : group.calendars) {
            QAction* item = menu->addAction(ring(qColor(cal.color)), cal.ref.title);
            item->setCheckable(true);
            item->setChecked(cal.id == m_selection);
            item->setData(cal.id);
            // The handler needs its own copy of the id, because the groups are local to
            // rebuildMenu() and gone by the time an item is clicked.
            const QString id = cal.id;
            connect(item, &QAction::triggered, this, [this, id] {
                setSelection(id);
                Q_EMIT chosen(id);
            });
        }
    }
}

void CalendarMenu::rebuildMenu()
{
    m_menu->clear();
    const Sections parts = sections(m_calendars, m_sourceOrder, m_inSet);
    addGroups(m_menu, parts.top);
    if (!parts.others.isEmpty()) {
        m_menu->addSeparator();
        QMenu* sub = m_menu->addMenu(L(QStringLiteral("ほかのカレンダー")));
        sub->setObjectName(QStringLiteral("otherCalendars"));
        addGroups(sub, parts.others);
    }
}

void CalendarMenu::refreshFace()
{
    const std::optional<CalInfo> cal = current();
    setIcon(cal ? ring(qColor(cal->color)) : QIcon());
    setText(cal ? cal->ref.title : L(QStringLiteral("選択してください")));
    QPalette p = palette();
    // Without a valid selection the prompt is drawn in orange. Only the active and inactive
    // colours are set, so a disabled button keeps its own.
    const QColor text = cal ? Theme::current().primary : EditorLook::kOrange;
    p.setColor(QPalette::Active, QPalette::ButtonText, text);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    setPalette(p);
    // The search also reaches items in the submenu. Qt flips a checkable item when it is clicked,
    // so picking the current calendar again would untick it; setting each tick from the selection
    // puts it back.
    for (QAction* a : m_menu->findChildren<QAction*>()) {
        if (a->isCheckable())
            a->setChecked(a->data().toString() == m_selection);
    }
}
