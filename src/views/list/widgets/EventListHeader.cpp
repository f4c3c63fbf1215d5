/*
 * Paints one day's heading and turns clicks on it into model actions. The day is the widget's own
 * state; the selection, the clock and the calendar are read from the model while painting, so a
 * model signal needs nothing more than a repaint. A press selects the day, and a double click also
 * starts a new event on it.
 */
#include "views/list/widgets/EventListHeader.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kPadX = 20;
constexpr double kPadTop = 10;
constexpr double kPadBottom = 5;
constexpr double kSpacing = 8;

} // namespace

EventListHeader::EventListHeader(AppModel& model, Instant day, QWidget* parent)
    : QWidget(parent), m_model(model), m_day(day)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setToolTip(L(QStringLiteral("クリックするとこの日を選択。ダブルクリックで終日の予定を追加")));
    // The tint depends on the selected day, the label and the note on the model's clock and
    // calendar. qOverload<>() picks the update() without arguments, which a signal can be
    // connected to.
    for (auto signal : {&AppModel::selectedDayChanged, &AppModel::willChange})
        connect(&m_model, signal, this, qOverload<>(&QWidget::update));
}

void EventListHeader::setDay(Instant day)
{
    if (day == m_day)
        return;
    m_day = day;
    update();
}

QString EventListHeader::dayText() const
{
    return AppModel::dayLabel(m_day, m_model.clock()(), m_model.calendar());
}

bool EventListHeader::isToday() const
{
    // The clock is read on each call, so after midnight the next repaint gives the new answer.
    return m_model.calendar().isSameDay(m_day, m_model.clock()());
}

double EventListHeader::selectedShade() const
{
    const auto selected = m_model.selectedDay();
    // Without a selected day the shade is 0, and paintEvent then skips the tint.
    return selected && m_model.calendar().isSameDay(*selected, m_day) ? 0.06 : 0;
}

QSize EventListHeader::sizeHint() const
{
    const double line = QFontMetricsF(UIType::heading()).height();
    // Rounds up so that a fractional line height does not cut into the bottom padding.
    return {200, static_cast<int>(std::ceil(kPadTop + line + kPadBottom))};
}

void EventListHeader::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The opaque ground must come first: the selection tint is nearly transparent and would let
    // the rows beneath show through.
    p.fillRect(rect(), theme.windowBackground);
    if (const double shade = selectedShade(); shade > 0)
        p.fillRect(rect(), Theme::withOpacity(theme.primary, shade));

    const QFont heading = UIType::heading();
    const QFontMetricsF hm(heading);
    // drawText places text by its baseline, so the ascent is added to the top padding.
    const double baseline = kPadTop + hm.ascent();
    const int weekday = m_model.calendar().weekday(m_day);
    p.setFont(heading);
    p.setPen(theme.weekday(weekday, theme.primary));
    const QString text = dayText();
    p.drawText(QPointF(kPadX, baseline), text);
    if (isToday()) {
        const QFont note = UIType::note();
        const QFontMetricsF nm(note);
        // Centred on the label's line, as a row centres its items.
        const double y = kPadTop + (hm.height() - nm.height()) / 2 + nm.ascent();
        p.setFont(note);
        p.setPen(theme.accent);
        p.drawText(QPointF(kPadX + hm.horizontalAdvance(text) + kSpacing, y), L(QStringLiteral("今日")));
    }
}

void EventListHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_model.selectDay(m_day);
}

void EventListHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first click of the pair has selected the day; the second opens the editor on a new all-day event.
    m_model.selectDay(m_day);
    // The second argument makes the new event an all-day one.
    m_model.beginNew(m_day, true);
}
