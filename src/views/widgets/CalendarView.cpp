#include "views/widgets/CalendarView.h"

#include "core/DateText.h"
#include "core/L.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/SegmentCapsule.h"
#include "kit/widgets/SegmentDivider.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/list/widgets/EventListView.h"
#include "views/month/MonthScroller.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/TimeGridView.h"
#include "views/widgets/CrossFade.h"
#include "views/widgets/ModeSwitch.h"
#include "views/widgets/Motion.h"
#include "views/widgets/PaneDialogs.h"
#include "views/widgets/TodayButton.h"
#include "views/year/widgets/YearView.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString shortcutText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The ascent of a text's first line as it is laid out, fallback fonts included (the Japanese glyphs of a
// title usually come from another font than its digits).
double firstAscent(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    const double ascent = line.isValid() ? line.ascent() : QFontMetricsF(font).ascent();
    layout.endLayout();
    return ascent;
}

} // namespace

CalendarView::CalendarView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("calendarView"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(buildHeader());
    m_column->addWidget(buildTitleRow());
    m_dialogs = new PaneDialogs(m_model, this);

    connect(&m_model, &AppModel::viewModeChanged, this, &CalendarView::showMode);
    for (auto signal :
         {&AppModel::anchorChanged, &AppModel::viewModeChanged, &AppModel::settingsChanged, &AppModel::willChange})
        connect(&m_model, signal, this, &CalendarView::refreshTitle);
    // The text size is applied after its change is published: restyle on the next turn.
    connect(&m_model, &AppModel::localChanged, this, [this] { QTimer::singleShot(0, this, &CalendarView::restyle); });
    showMode();
    refreshTitle();
}

QWidget* CalendarView::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("paneHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);

    auto* nav = new SegmentCapsule(header);
    nav->setObjectName(QStringLiteral("navigation"));
    m_prev = SegmentButton::icon(QStringLiteral("chevron_left"), 20, QSize(42, 30), nav);
    m_prev->setToolTip(L(QStringLiteral("前へ（%@）"), shortcutText(Qt::CTRL | Qt::Key_Left)));
    connect(m_prev, &SegmentButton::clicked, this, [this] { m_model.move(-1); });
    m_today = new TodayButton(m_model, nav);
    m_next = SegmentButton::icon(QStringLiteral("chevron_right"), 20, QSize(42, 30), nav);
    m_next->setToolTip(L(QStringLiteral("次へ（%@）"), shortcutText(Qt::CTRL | Qt::Key_Right)));
    connect(m_next, &SegmentButton::clicked, this, [this] { m_model.move(1); });
    nav->addWidget(m_prev);
    nav->addWidget(new SegmentDivider(nav));
    nav->addWidget(m_today);
    nav->addWidget(new SegmentDivider(nav));
    nav->addWidget(m_next);
    row->addWidget(nav);

    // The change-notice badge's square keeps its width whether a badge shows or not, so the mode switch
    // does not move when the first notice arrives.
    row->addSpacing(8);
    auto* badgeSlot = new QWidget(header);
    badgeSlot->setObjectName(QStringLiteral("noticeBadgeSlot"));
    badgeSlot->setFixedSize(26, 26);
    row->addWidget(badgeSlot);
    row->addSpacing(12);
    row->addStretch(1);

    m_modes = new ModeSwitch(header);
    connect(m_modes, &ModeSwitch::modeChosen, this, [this](ViewMode mode) { m_model.setViewMode(mode); });
    row->addWidget(m_modes);
    row->addSpacing(12);
    row->addStretch(1);
    // The search field's place, at the right end.
    auto* searchSlot = new QWidget(header);
    searchSlot->setObjectName(QStringLiteral("searchSlot"));
    row->addWidget(searchSlot);
    return header;
}

QWidget* CalendarView::buildTitleRow()
{
    m_titleRow = new QWidget(this);
    m_titleRow->setObjectName(QStringLiteral("titleRow"));
    auto* row = new QHBoxLayout(m_titleRow);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    m_title = new QLabel(m_titleRow);
    m_title->setObjectName(QStringLiteral("periodTitle"));
    // Both texts keep their ideal size: never cut, never wrapped.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_now = new QLabel(m_titleRow);
    m_now->setObjectName(QStringLiteral("nowLabel"));
    m_now->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_title, 0, Qt::AlignTop);
    row->addWidget(m_now, 0, Qt::AlignTop);
    // The quick-input status line takes the rest of the row, at its top right.
    row->addStretch(1);
    restyle();
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, &CalendarView::restyle);
    return m_titleRow;
}

void CalendarView::setStatusLine(QWidget* line)
{
    auto* row = static_cast<QHBoxLayout*>(m_titleRow->layout());
    // The line takes the stretch's place.
    delete row->takeAt(row->count() - 1);
    row->addWidget(line, 1, Qt::AlignTop);
}

SegmentButton* CalendarView::modeButton(ViewMode mode) const
{
    return m_modes->button(mode);
}

TimeGridView* CalendarView::timeGrid() const
{
    return qobject_cast<TimeGridView*>(m_content);
}

QString CalendarView::contentIdentity(ViewMode mode)
{
    return mode == ViewMode::Day || mode == ViewMode::Week ? QStringLiteral("timegrid") : ViewModes::rawValue(mode);
}

QString CalendarView::nowText() const
{
    return clockText(m_model.clock()(), m_model.calendar());
}

QString CalendarView::nowHelp() const
{
    const Instant now = m_model.clock()();
    return L(QStringLiteral("いま %@ %@"), AppModel::dayLabel(now, now, m_model.calendar()), nowText());
}

bool CalendarView::showsSearchPanel(const QString& searchText)
{
    // The month grid asks the same question before it takes the wheel under the panel: one trim for both.
    return MonthScroller::isSearching(searchText);
}

QWidget* CalendarView::makeContent(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Day:
    case ViewMode::Week: {
        auto* grid = new TimeGridView(m_model, this);
        connect(grid, &TimeGridView::showDayRequested, this, [this](Instant day) { m_model.showDay(day); });
        return grid;
    }
    case ViewMode::Month:
    case ViewMode::Quarter:
        // Month and quarter each get a view of their own, so each starts with its scroll at rest.
        return new MonthView(m_model, this);
    case ViewMode::Year:
        return new YearView(m_model, this);
    case ViewMode::List:
        return new EventListView(m_model, this);
    }
    return nullptr;
}

void CalendarView::showMode()
{
    const ViewMode mode = m_model.viewMode();
    const bool animate = !Motion::reduced() && isVisible();
    m_modes->setMode(mode, animate);

    const QString identity = contentIdentity(mode);
    if (m_content && m_content->objectName() == identity)
        return;
    QWidget* next = makeContent(mode);
    next->setObjectName(identity);
    if (m_content) {
        // The old content fades out over the new one; it goes only once its handlers have returned (a
        // click in the year view may be what changed the mode).
        if (animate && m_content->isVisible())
            new CrossFade(m_content->grab(), m_content);
        delete m_column->replaceWidget(m_content, next); // the layout item it hands back is ours
        m_content->hide();
        m_content->deleteLater();
    } else {
        m_column->addWidget(next, 1);
    }
    m_content = next;
    m_content->show();
    // The fade lies above the new content.
    for (auto* fade : findChildren<CrossFade*>(Qt::FindDirectChildrenOnly))
        fade->raise();
}

void CalendarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new appearance arrives as a new palette: the labels take the colours of the new table.
    if (event->type() == QEvent::PaletteChange && m_title)
        restyle();
}

void CalendarView::restyle()
{
    for (const auto& [label, colour] :
         {std::pair{m_title, Theme::current().primary}, std::pair{m_now, Theme::current().secondary}}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
    m_titleRow->setFixedHeight(UIType::inputStatusLineHeight());
    m_title->setFont(UIType::heading());
    m_now->setFont(UIType::body());
    m_modes->restyle();
    m_today->setLabelFont(UIType::body());
    refreshTitle();
}

void CalendarView::refreshTitle()
{
    m_title->setText(m_model.periodTitle());
    m_now->setText(nowText());
    m_now->setToolTip(nowHelp());
    // The two texts share their first baseline: the smaller one starts lower by the difference of ascents.
    const double drop = firstAscent(m_title->text(), m_title->font()) - firstAscent(m_now->text(), m_now->font());
    m_now->setContentsMargins(0, std::max(0, static_cast<int>(std::lround(drop))), 0, 0);
}
