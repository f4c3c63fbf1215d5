/*
 * Lays out sidebar, divider, centre, separator line and task column in one row, and swaps the
 * centre's content as calendar access changes. The layout values are not cached here: the getters
 * read m_prefs each time, and applyLayout() turns them into visibility, fixed widths and the
 * minimum size. A new sidebar width therefore goes to the store first and comes back through
 * applyLayout(). showCentre() discards the old content and builds a new one on each accessChanged,
 * so a pointer from calendarView() must not be kept across that signal.
 */
#include "shell/widgets/RootView.h"

#include "core/L.h"
#include "input/widgets/InputStatusLine.h"
#include "kit/widgets/CenterNote.h"
#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/ResizeDivider.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "model/AppModel.h"
#include "notices/widgets/NoticeBadge.h"
#include "notices/widgets/SearchField.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/AccessDeniedView.h"
#include "settings/PrefsStore.h"
#include "shell/widgets/SidebarView.h"
#include "tasks/TasksModel.h"
#include "tasks/widgets/TaskColumn.h"
#include "views/widgets/CalendarView.h"
#include "views/widgets/EventContextMenu.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>
#include <cmath>

namespace {

// These strings are the keys of stored values; under a changed key the old value would no longer
// be found and the default would show.
const QString kSidebarWidth = QStringLiteral("sidebarWidth");
// Wider than any screen, and well inside what a widget's width can hold.
constexpr double kWidestStoredSidebar = 10000;
const QString kTasksCollapsed = QStringLiteral("tasksCollapsed");
const QString kSidebarHidden = QStringLiteral("sidebarHidden");

} // namespace

RootView::RootView(AppModel& model, PrefsStore& prefs, QWidget* parent)
    : QWidget(parent), m_model(model), m_prefs(prefs)
{
    setObjectName(QStringLiteral("root"));
    setAutoFillBackground(true);
    applyGround();
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, &RootView::applyGround);

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);

    m_sidebar = new SidebarView(m_model, this);
    m_row->addWidget(m_sidebar);
    // The divider holds no width of its own here: it reads through the first function and writes
    // through the second. The 200 to 400 range is given to it alone, and setSidebarWidth() does
    // not check it.
    m_divider = new ResizeDivider([this] { return sidebarWidth(); },
                                  [this](double w) { setSidebarWidth(w); },
                                  kMinSidebarWidth,
                                  kMaxSidebarWidth,
                                  this);
    m_row->addWidget(m_divider);

    m_centre = new QWidget(this);
    m_centre->setObjectName(QStringLiteral("centre"));
    m_centre->setMinimumWidth(kCentreMinWidth);
    auto* centreLayout = new QVBoxLayout(m_centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the centre whatever width the fixed columns leave.
    m_row->addWidget(m_centre, 1);

    auto* line = new QFrame(this);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    ThemeSignal::tint(line, QPalette::Window, &Theme::separator);
    m_row->addWidget(line);

    // The task panel and its collapsed strip join later; the column takes its width.
    m_tasks = new QWidget(this);
    m_tasks->setObjectName(QStringLiteral("taskColumn"));
    m_row->addWidget(m_tasks);
    // Null when the writer has expired or is not a TasksModel. The column then stays empty but
    // still takes its width.
    if (auto* tasks = dynamic_cast<TasksModel*>(m_model.taskWriter().lock().get())) {
        auto* tasksLayout = new QVBoxLayout(m_tasks);
        tasksLayout->setContentsMargins(0, 0, 0, 0);
        tasksLayout->addWidget(new TaskColumn(m_model, *tasks, m_tasks));
    }

    m_tips = new HoverTipLayer(this);
    connect(&m_model, &AppModel::accessChanged, this, &RootView::showCentre);
    // The signal reports later changes only, so the state at construction has to be shown by hand.
    showCentre();
    applyLayout();
}

double RootView::sidebarWidth() const
{
    // A width outside the divider's range, written by other means, is shown as stored; one that no widget can
    // take (negative, enormous, not a number) would break the layout, so it reads as the default.
    const QJsonValue v = m_prefs.value(kSidebarWidth);
    // A stored 450 is returned as it is, though the divider stops at 400. A string, -5 or 20000
    // all give 232.
    const double width = v.isDouble() ? v.toDouble() : kDefaultSidebarWidth;
    return std::isfinite(width) && width >= 0 && width <= kWidestStoredSidebar ? width : kDefaultSidebarWidth;
}

void RootView::setSidebarWidth(double width)
{
    // Has to come before applyLayout(), which reads the width back from the store.
    m_prefs.setValue(kSidebarWidth, width);
    applyLayout();
}

bool RootView::sidebarHidden() const
{
    return m_prefs.boolean(kSidebarHidden);
}

bool RootView::tasksCollapsed() const
{
    return m_prefs.boolean(kTasksCollapsed);
}

// The single pixels stand for the divider, counted only with the sidebar, and for the separator
// line. By default this gives 232 + 1 + 776 + 1 + 248 = 1258; with the sidebar hidden and the
// tasks collapsed, 776 + 1 + 44 = 821. Rounding up keeps a fractional width such as 232.4 from
// making the minimum too small.
QSize RootView::minimumLayoutSize() const
{
    const double sidebar = sidebarHidden() ? 0 : sidebarWidth() + 1;
    const int tasks = tasksCollapsed() ? kTasksCollapsedWidth : kTasksWidth;
    return QSize(static_cast<int>(std::ceil(sidebar)) + kCentreMinWidth + 1 + tasks, kMinHeight);
}

void RootView::applyLayout()
{
    const bool hidden = sidebarHidden();
    m_sidebar->setVisible(!hidden);
    m_divider->setVisible(!hidden);
    m_divider->grip()->setVisible(!hidden);
    m_sidebar->setFixedWidth(static_cast<int>(std::round(sidebarWidth())));
    m_tasks->setFixedWidth(tasksCollapsed() ? kTasksCollapsedWidth : kTasksWidth);
    setMinimumSize(minimumLayoutSize());
    // Comes last, after visibility, widths and minimum size have been set.
    m_divider->placeGrip();
}

// The cast gives null for a note or the access notice, and also when there is no content yet.
CalendarView* RootView::calendarView() const
{
    return qobject_cast<CalendarView*>(m_centreContent);
}

void RootView::showCentre()
{
    if (m_centreContent) {
        // Hidden at once: it lives until the event loop turns, and the window may be drawn before that.
        m_centre->layout()->removeWidget(m_centreContent);
        m_centreContent->hide();
        m_centreContent->deleteLater();
        m_centreContent = nullptr;
    }
    // m_centreContent is null at this point and is used without a test after the switch, so a new
    // AccessState needs a case that sets it.
    switch (m_model.access()) {
    case AccessState::Unknown:
        m_centreContent = new CenterNote(L(QStringLiteral("カレンダーへのアクセスを確認中…")), m_centre);
        break;
    case AccessState::Granted: {
        // Built from scratch each time, so what the previous pane held, such as its own view
        // state, does not carry over.
        auto* pane = new CalendarView(m_model, m_centre);
        pane->setStatusLine(new InputStatusLine(m_model, nullptr, pane));
        NoticeBadge::install(*pane, m_model);
        SearchField::install(*pane, m_model, [](AppModel& model, const EventInfo& event, QWidget* parent) {
            return new EventContextMenu(model, event, parent);
        });
        m_centreContent = pane;
        break;
    }
    case AccessState::Denied:
    case AccessState::NotAsked: {
        // The reload callback captures the model rather than this view, so it does not depend on
        // the RootView.
        AppModel* model = &m_model;
        m_centreContent = new AccessDeniedView(
            m_model.access() == AccessState::Denied,
            [] { Permissions::shared().request(PermissionKind::Calendars); },
            [] { Permissions::shared().openSystemSettings(PermissionKind::Calendars); },
            [model] { model->reloadAll(); },
            m_centre);
        break;
    }
    }
    m_centre->layout()->addWidget(m_centreContent);
    // On later calls the centre is already visible, and a child added to a visible parent does not
    // appear at once by itself.
    m_centreContent->show();
}

void RootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_divider->placeGrip();
}

void RootView::applyGround()
{
    // setPalette() raises a PaletteChange, which leads through changeEvent() back here; this test
    // ends that loop. The attribute is checked as well because the colour may match only by
    // inheritance, and the widget should then still get a palette of its own.
    if (palette().color(QPalette::Window) == Theme::current().windowBackground && testAttribute(Qt::WA_SetPalette))
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Theme::current().windowBackground);
    setPalette(pal);
}

void RootView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new appearance comes with a new application palette: the window's ground follows it.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        applyGround();
}
