#include "views/widgets/TodayButton.h"

#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/widgets/GoToDatePopover.h"
#include "views/widgets/GoToDateSheet.h"

#include <QKeySequence>
#include <QLineF>
#include <QMouseEvent>
#include <QTimer>

namespace {

QWidget* goToDateSheet(AppModel& model, std::function<void()> close)
{
    return new GoToDateSheet(model, std::move(close));
}

TodayButton::SheetFactory& sheetFactory()
{
    static TodayButton::SheetFactory factory = goToDateSheet;
    return factory;
}

} // namespace

TodayButton::TodayButton(AppModel& model, QWidget* parent)
    : SegmentButton(L(QStringLiteral("今日")), QSize(64, 30), parent), m_model(model)
{
    setObjectName(QStringLiteral("todayButton"));
    setLabelFont(UIType::body());
    setToolTip(L(QStringLiteral("今日へ（%@）。長押しで日付へ移動（%@）"),
                 QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T).toString(QKeySequence::NativeText)));
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    m_hold->setInterval(kLongPressMs);
    connect(m_hold, &QTimer::timeout, this, &TodayButton::fireLongPress);
    connect(this, &SegmentButton::clicked, this, &TodayButton::clicked);
    connect(&m_model, &AppModel::askingDateChanged, this, &TodayButton::followAskingDate);
}

TodayButton::~TodayButton()
{
    if (m_popover)
        m_popover->disconnect(this);
}

void TodayButton::setSheetFactory(SheetFactory factory)
{
    sheetFactory() = factory ? std::move(factory) : SheetFactory(goToDateSheet);
}

void TodayButton::mousePressEvent(QMouseEvent* event)
{
    SegmentButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressAt = event->position();
        m_hold->start();
    }
}

void TodayButton::mouseMoveEvent(QMouseEvent* event)
{
    // Moving too far before the time is up makes it an ordinary press.
    if (m_hold->isActive() && QLineF(m_pressAt, event->position()).length() > kLongPressSlop)
        m_hold->stop();
    SegmentButton::mouseMoveEvent(event);
}

void TodayButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_hold->stop();
    SegmentButton::mouseReleaseEvent(event);
}

void TodayButton::fireLongPress()
{
    m_longFired = true;
    // The pop-up takes the pointer, so the button would otherwise stay pressed until it closes; the release
    // then completes no click, and the flag clears when the popover goes.
    setDown(false);
    m_model.setAskingDate(true);
}

void TodayButton::clicked()
{
    // The click that ends a long press does not also go to today.
    if (m_longFired) {
        m_longFired = false;
        return;
    }
    m_model.goToday();
}

void TodayButton::followAskingDate()
{
    if (!m_model.askingDate()) {
        m_longFired = false;
        if (m_popover)
            m_popover->close();
        return;
    }
    if (m_popover)
        return;
    QWidget* content = sheetFactory()(m_model, [this] { m_model.setAskingDate(false); });
    m_popover = new GoToDatePopover(content, this);
    // Any way of closing it (Escape, a click outside) ends the prompt.
    connect(m_popover, &GoToDatePopover::closed, this, [this] {
        if (m_popover)
            m_popover->deleteLater();
        m_model.setAskingDate(false);
    });
    m_popover->showUnder(this);
}
