/*
 * Shows the name of the selected calendar set in a flat, button-like row and opens a menu below it
 * on a left press. The widget stores no selection: label() and buildMenu() ask the model each
 * time, a choice goes straight to the model, and the model's signals bring the repaint. The menu
 * is built anew for each press, so it reflects the sets as they are then. Showing calendars and
 * editing or adding sets is passed on to the two functions from the constructor.
 */
#include "shell/widgets/SetPicker.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"

#include <QActionGroup>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kHeight = 30;
constexpr double kInset = 8;
constexpr double kGap = 6;
constexpr double kLayers = 18;
constexpr double kUnfold = 16;
// Alt+1 is all calendars; Alt+2 … Alt+9 the first eight sets.
constexpr int kKeyedChoices = 9;

} // namespace

SetPicker::SetPicker(AppModel& model, std::function<void()> showCalendars, OpenSets openSets, QWidget* parent)
    : QWidget(parent), m_model(model), m_showCalendars(std::move(showCalendars)), m_openSets(std::move(openSets))
{
    setObjectName(QStringLiteral("setPicker"));
    setToolTip(L(QStringLiteral("セットを切り替える（Alt+1〜Alt+9）")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    // Repainting is enough, as the name is read again while painting. settingsChanged is followed
    // too, because the text can change while the selected ID stays the same.
    const auto redraw = [this] { update(); };
    connect(&m_model, &AppModel::selectedSetIDChanged, this, redraw);
    connect(&m_model, &AppModel::settingsChanged, this, redraw);
}

// Positions count from 0: 0 gives Alt+1 and 8 gives Alt+9, relying on the digit keys being
// consecutive. From 9 on the text is empty, which buildMenu() takes as no shortcut.
QString SetPicker::shortcutText(int position)
{
    if (position < 0 || position >= kKeyedChoices)
        return {};
    return QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + position)).toString(QKeySequence::NativeText);
}

QString SetPicker::label() const
{
    if (const std::optional<CalendarSet> set = m_model.selectedSet())
        return set->name;
    return L(QStringLiteral("すべて"));
}

// The caller's parent owns the menu. The actions capture the model and copies of the functions,
// never this picker, so they keep working under a parent that outlives it.
QMenu* SetPicker::buildMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("setMenu"));
    menu->addSection(L(QStringLiteral("セット")));
    // An action group is exclusive by default, so one entry at most carries the tick.
    auto* group = new QActionGroup(menu);
    AppModel* model = &m_model;
    const auto choice = [&](const QString& title, int position, const std::optional<QUuid>& id) {
        QAction* action = menu->addAction(title);
        action->setCheckable(true);
        // With no set selected the ID is empty and equals the nullopt of the first entry, which is
        // then the ticked one.
        action->setChecked(m_model.selectedSetID() == id);
        action->setActionGroup(group);
        if (const QString key = shortcutText(position); !key.isEmpty()) {
            // Shown for the reader; the window's own actions carry the working keys.
            action->setShortcut(QKeySequence(key, QKeySequence::NativeText));
            // Limits the shortcut to the widget itself. Active across the window, it would clash
            // with the window's action for the same keys, and Qt triggers neither of two ambiguous
            // shortcuts.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Choosing the ticked item assigns again: the model reloads as after any choice.
        QObject::connect(action, &QAction::triggered, menu, [model, id] { model->setSelectedSetID(id); });
    };
    choice(L(QStringLiteral("すべてのカレンダー")), 0, std::nullopt);
    // Set index 0 becomes position 1 and so Alt+2, since position 0 belongs to all calendars.
    // Index 8 becomes position 9 and gets no key.
    const QList<CalendarSet>& sets = m_model.sets();
    for (qsizetype i = 0; i < sets.size(); ++i)
        choice(sets[i].name, static_cast<int>(i) + 1, sets[i].id);
    menu->addSeparator();
    QAction* show = menu->addAction(L(QStringLiteral("表示するカレンダー…")));
    QObject::connect(show, &QAction::triggered, menu, [f = m_showCalendars] {
        if (f)
            f();
    });
    // Without this function both entries are left out. Editing passes the ID and false, adding
    // passes no ID and true. The ID is copied now, so the entry edits the set it names even if the
    // selection changes while the menu is open.
    if (m_openSets) {
        if (const std::optional<CalendarSet> set = m_model.selectedSet()) {
            QAction* edit = menu->addAction(L(QStringLiteral("「%@」を編集…"), set->name));
            QObject::connect(edit, &QAction::triggered, menu, [f = m_openSets, id = set->id] { f(id, false); });
        }
        QAction* add = menu->addAction(L(QStringLiteral("セットを追加…")));
        QObject::connect(add, &QAction::triggered, menu, [f = m_openSets] { f(std::nullopt, true); });
    }
    return menu;
}

// The width is only a preference, as the Expanding policy lets the picker grow; the height is
// fixed at this value.
QSize SetPicker::sizeHint() const
{
    return QSize(120, kHeight);
}

void SetPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::current();
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(ground, Theme::withOpacity(theme.secondary, m_hover ? 0.16 : 0.10));
    p.setPen(theme.secondary);
    const double h = height();
    MIcon::draw(p,
                QRectF(kInset, (h - kLayers) / 2, kLayers, kLayers),
                QStringLiteral("layers"),
                kLayers,
                MaterialSymbols::font(kLayers, false));
    // Measured from the right edge, so the arrow stays there at any width. In a picker 200 wide it
    // starts at 176.
    const QRectF unfold(width() - kInset - kUnfold, (h - kUnfold) / 2, kUnfold, kUnfold);
    MIcon::draw(p, unfold, QStringLiteral("unfold_more"), kUnfold, MaterialSymbols::font(kUnfold, false));
    // Text begins at 8 + 18 + 6 = 32 and ends 4 before the arrow, which leaves 140 in a picker 200
    // wide. A longer name is cut with an ellipsis instead of running into the arrow.
    const double x = kInset + kLayers + kGap;
    const QRectF text(x, 0, unfold.left() - 4 - x, h);
    p.setPen(theme.primary);
    p.setFont(UIType::body());
    p.drawText(text,
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(label(), Qt::ElideRight, text.width()));
}

void SetPicker::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    // The hover flag only changes the opacity of the ground, which shows once the widget is
    // painted again.
    update();
}

void SetPicker::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    update();
}

void SetPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QMenu* menu = buildMenu(this);
    // popup() returns at once, so the menu has to outlive this method. Deleting itself on close
    // keeps used menus from piling up as children of the picker.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(width());
    // The picker's lower left corner in screen coordinates, so the menu hangs directly below it,
    // at least as wide.
    menu->popup(mapToGlobal(QPoint(0, height())));
}
