#include "views/widgets/TodayButton.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/widgets/GoToDatePopover.h"

#include <QCalendarWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QLineF>
#include <QLocale>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A date typed in the quick input's language, or a day picked on a month grid: standing in until the
// go-to-date sheet is given.
QWidget* monthPicker(AppModel& model, std::function<void()> close)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("goToDatePicker"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    auto* typed = new QLineEdit(sheet);
    typed->setObjectName(QStringLiteral("goToDateText"));
    column->addWidget(typed);
    // Return with text that names no date does nothing.
    QObject::connect(typed, &QLineEdit::returnPressed, sheet, [&model, typed, close] {
        if (model.goToDate(typed->text()))
            close();
    });
    auto* picker = new QCalendarWidget(sheet);
    picker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    picker->setGridVisible(false);
    picker->setLocale(QLocale(AppLocale::localeId()));
    // Saturday blue and Sunday red, as everywhere in the app.
    QTextCharFormat saturday = picker->weekdayTextFormat(Qt::Saturday);
    saturday.setForeground(Theme::current().blue);
    picker->setWeekdayTextFormat(Qt::Saturday, saturday);
    QTextCharFormat sunday = picker->weekdayTextFormat(Qt::Sunday);
    sunday.setForeground(Theme::current().red);
    picker->setWeekdayTextFormat(Qt::Sunday, sunday);
    const int first = model.calendar().firstWeekday();
    // Qt counts Monday as 1 and Sunday as 7.
    picker->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(first == 1 ? 7 : first - 1));
    const DateParts anchor = model.calendar().parts(model.selectedDay().value_or(model.anchor()));
    picker->setSelectedDate(QDate(anchor.year, anchor.month, anchor.day));
    QObject::connect(picker, &QCalendarWidget::clicked, sheet, [&model, close](QDate d) {
        model.selectDay(model.calendar().date(d.year(), d.month(), d.day()));
        close();
    });
    QObject::connect(picker, &QCalendarWidget::activated, sheet, [&model, close](QDate d) {
        model.selectDay(model.calendar().date(d.year(), d.month(), d.day()));
        close();
    });
    column->addWidget(picker);
    typed->setFocus();
    return sheet;
}

TodayButton::SheetFactory& sheetFactory()
{
    static TodayButton::SheetFactory factory = monthPicker;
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
    sheetFactory() = factory ? std::move(factory) : SheetFactory(monthPicker);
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
