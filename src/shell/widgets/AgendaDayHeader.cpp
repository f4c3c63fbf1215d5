/*
 * Draws one agenda day's header line and turns a left press on it into a day selection in the
 * model. Only the day is stored; label and tag are worked out from the model's calendar and clock
 * at each paint, so a new day needs no more than a repaint. The agenda list puts one in each day's
 * section and uses another as the pinned copy, which it moves between days with setDay.
 */
#include "shell/widgets/AgendaDayHeader.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/SidebarBackground.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kInsetX = 16;
constexpr double kTop = 8;
constexpr double kBottom = 4;
constexpr double kGap = 6;

} // namespace

AgendaDayHeader::AgendaDayHeader(AppModel& model, Instant day, QWidget* parent)
    : QWidget(parent), m_model(model), m_day(day)
{
    setObjectName(QStringLiteral("agendaHeader"));
    // Qt then clears nothing before a paint, so paintEvent has to cover the whole rectangle first
    // or old pixels would stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(L(QStringLiteral("この日を選ぶ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AgendaDayHeader::setDay(Instant day)
{
    m_day = day;
    update();
}

QString AgendaDayHeader::tag() const
{
    const AppCalendar& cal = m_model.calendar();
    const Instant today = cal.startOfDay(m_model.clock()());
    if (cal.isSameDay(m_day, today))
        return L(QStringLiteral("今日"));
    if (cal.isSameDay(m_day, cal.add(CalUnit::Day, 1, today)))
        return L(QStringLiteral("明日"));
    return {};
}

QString AgendaDayHeader::label() const
{
    return AppModel::dayLabel(m_day, m_model.calendar());
}

QSize AgendaDayHeader::sizeHint() const
{
    // Rounded up so that the line is not cut: a font height of 17.3 makes 29.3 and so 30 pixels.
    return QSize(200, static_cast<int>(std::ceil(QFontMetricsF(UIType::bodyBold()).height() + kTop + kBottom)));
}

void AgendaDayHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SidebarBackground::paint(p, rect());
    const Theme& theme = Theme::current();
    p.setPen(theme.weekday(m_model.calendar().weekday(m_day), theme.secondary));
    p.setFont(UIType::bodyBold());
    const QRectF line(kInsetX, kTop, width() - 2 * kInsetX, height() - kTop - kBottom);
    const QString text = label();
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    const QString t = tag();
    if (t.isEmpty())
        return;
    // The label's width is taken while the painter still has the bold font; after the switch to
    // the note font the tag would start in the wrong place.
    const double x = kInsetX + QFontMetricsF(p.font()).horizontalAdvance(text) + kGap;
    p.setPen(theme.accent);
    p.setFont(UIType::note());
    p.drawText(QRectF(x, kTop, width() - x - kInsetX, line.height()), Qt::AlignLeft | Qt::AlignVCenter, t);
}

void AgendaDayHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_model.selectDay(m_day);
}
