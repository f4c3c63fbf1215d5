#include "views/widgets/CalendarView.h"

#include "core/DateText.h"
#include "core/L.h"
#include "kit/widgets/CenterNote.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/SegmentCapsule.h"
#include "kit/widgets/SegmentDivider.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/EventText.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/TimeGridView.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QStackedLayout>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

QString shortcutText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

} // namespace

CalendarView::CalendarView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("calendarView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildTitleRow());
    m_stack = new QStackedLayout;
    layout->addLayout(m_stack, 1);

    connect(&m_model, &AppModel::viewModeChanged, this, &CalendarView::showMode);
    connect(&m_model, &AppModel::anchorChanged, this, &CalendarView::refreshTitle);
    connect(&m_model, &AppModel::viewModeChanged, this, &CalendarView::refreshTitle);
    connect(&m_model, &AppModel::settingsChanged, this, &CalendarView::refreshTitle);
    connect(&m_model, &AppModel::willChange, this, &CalendarView::refreshTitle);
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
    m_prev = SegmentButton::icon(QStringLiteral("chevron_left"), 20, QSize(42, 30), nav);
    m_prev->setToolTip(L(QStringLiteral("前へ（%@）"), shortcutText(Qt::CTRL | Qt::Key_Left)));
    connect(m_prev, &SegmentButton::clicked, this, [this] { m_model.move(-1); });
    m_next = SegmentButton::icon(QStringLiteral("chevron_right"), 20, QSize(42, 30), nav);
    m_next->setToolTip(L(QStringLiteral("次へ（%@）"), shortcutText(Qt::CTRL | Qt::Key_Right)));
    connect(m_next, &SegmentButton::clicked, this, [this] { m_model.move(1); });
    nav->addWidget(m_prev);
    nav->addWidget(new SegmentDivider(nav));
    // The today button sits here between two dividers once it exists.
    nav->addWidget(m_next);
    row->addWidget(nav);

    // The change-notice badge's square keeps its width whether a badge shows or not.
    row->addSpacing(8);
    auto* badgeSlot = new QWidget(header);
    badgeSlot->setObjectName(QStringLiteral("noticeBadgeSlot"));
    badgeSlot->setFixedSize(26, 26);
    row->addWidget(badgeSlot);
    row->addSpacing(12);
    row->addStretch(1);

    m_modeCapsule = new SegmentCapsule(header);
    for (ViewMode mode : ViewModes::allCases()) {
        auto* b = new SegmentButton(ViewModes::label(mode), QSize(56, 30), m_modeCapsule);
        b->setObjectName(QStringLiteral("mode-") + ViewModes::rawValue(mode));
        b->setToolTip(L(QStringLiteral("%@で見る（%@）"), ViewModes::label(mode), ViewModes::keyHint(mode)));
        connect(b, &SegmentButton::clicked, this, [this, mode] { m_model.setViewMode(mode); });
        m_modeCapsule->addWidget(b);
        m_modeButtons.insert(mode, b);
    }
    row->addWidget(m_modeCapsule);
    row->addSpacing(12);
    row->addStretch(1);
    // The search field joins here.
    auto* searchSlot = new QWidget(header);
    searchSlot->setObjectName(QStringLiteral("searchSlot"));
    row->addWidget(searchSlot);
    return header;
}

QWidget* CalendarView::buildTitleRow()
{
    auto* titleRow = new QWidget(this);
    titleRow->setObjectName(QStringLiteral("titleRow"));
    titleRow->setFixedHeight(UIType::inputStatusLineHeight());
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    m_title = new QLabel(titleRow);
    m_title->setFont(UIType::heading());
    m_now = new QLabel(titleRow);
    m_now->setFont(UIType::body());
    QPalette pal = m_now->palette();
    pal.setColor(QPalette::WindowText, Theme::current().secondary);
    m_now->setPalette(pal);
    QPalette tp = m_title->palette();
    tp.setColor(QPalette::WindowText, Theme::current().primary);
    m_title->setPalette(tp);
    row->addWidget(m_title, 0, Qt::AlignTop);
    row->addWidget(m_now, 0, Qt::AlignTop);
    // The quick-input status line takes the rest of the row once it exists.
    row->addStretch(1);
    return titleRow;
}

QWidget* CalendarView::content() const
{
    return m_stack->currentWidget();
}

TimeGridView* CalendarView::timeGrid() const
{
    return m_stack->currentWidget() == m_grid ? m_grid : nullptr;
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

void CalendarView::showMode()
{
    const ViewMode mode = m_model.viewMode();
    for (auto it = m_modeButtons.begin(); it != m_modeButtons.end(); ++it) {
        it.value()->setSelected(it.key() == mode);
        it.value()->setLabelFont(it.key() == mode ? UIType::bodyBold() : UIType::body());
    }
    m_modeCapsule->setPillBehind(m_modeButtons.value(mode));

    const bool grid = mode == ViewMode::Day || mode == ViewMode::Week;
    if (grid) {
        // Day and week keep the one grid with its view state; every other change replaces the content.
        if (!m_grid) {
            m_grid = new TimeGridView(m_model, this);
            connect(m_grid, &TimeGridView::showDayRequested, this, [this](Instant day) { m_model.showDay(day); });
            m_stack->addWidget(m_grid);
        }
        if (m_note) {
            m_stack->removeWidget(m_note);
            m_note->deleteLater();
            m_note = nullptr;
        }
        m_stack->setCurrentWidget(m_grid);
        return;
    }
    if (m_grid) {
        m_stack->removeWidget(m_grid);
        m_grid->deleteLater();
        m_grid = nullptr;
    }
    if (m_note) {
        m_stack->removeWidget(m_note);
        m_note->deleteLater();
    }
    // Month and quarter each get a view of their own, so each starts with its scroll at rest.
    if (mode == ViewMode::Month || mode == ViewMode::Quarter)
        m_note = new MonthView(m_model, this);
    else
        m_note = new CenterNote(L(QStringLiteral("%@表示は準備中です"), ViewModes::label(mode)), this);
    m_note->setObjectName(ViewModes::rawValue(mode));
    m_stack->addWidget(m_note);
    m_stack->setCurrentWidget(m_note);
}

namespace {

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

void CalendarView::refreshTitle()
{
    m_title->setText(m_model.periodTitle());
    m_now->setText(nowText());
    m_now->setToolTip(nowHelp());
    // The two texts share their first baseline: the smaller one starts lower by the difference of ascents.
    const double drop = firstAscent(m_title->text(), m_title->font()) - firstAscent(m_now->text(), m_now->font());
    m_now->setContentsMargins(0, std::max(0, static_cast<int>(std::lround(drop))), 0, 0);
}
