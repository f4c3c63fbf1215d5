/*
 * Measures and paints one timed event as a dot, a time line and a title below it. The layout asks
 * heightForWidth, which decides between one and two title lines from widths that measure keeps for
 * the current type scale. paintEvent uses the same insets and the same title limit, so the two
 * must be changed together.
 */
#include "shell/widgets/AgendaTimedRow.h"

#include "core/L.h"
#include "kit/widgets/ClippedText.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/list/ListTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kInsetX = 4;
constexpr double kInsetY = 3;
constexpr double kDot = 9;
constexpr double kDotTop = 5;
constexpr double kGap = 8;
constexpr double kRadius = 5;

QFont timeFont()
{
    return UIType::note();
}

} // namespace

AgendaTimedRow::AgendaTimedRow(AppModel& model, const EventInfo& event, Instant day, QWidget* parent)
    : AgendaItem(model, event, day, parent)
{
    setObjectName(QStringLiteral("agendaRow"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the layout would use the hint for a width of 200 and not ask for the
    // height at the real width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString AgendaTimedRow::timeText() const
{
    return ListTexts::agendaTimeText(m_event, m_day, m_model.calendar());
}

QString AgendaTimedRow::titleText() const
{
    return m_event.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : m_event.title;
}

void AgendaTimedRow::measure() const
{
    // The kept scale starts at 0, so the first call measures; a changed type scale makes it
    // measure again.
    if (UIType::scale() == m_titleScale)
        return;
    const QFontMetricsF body(UIType::body());
    m_titleWidth = body.horizontalAdvance(titleText());
    m_titleLineHeight = body.height();
    m_timeLineHeight = ClippedText::lineHeight(timeFont());
    m_titleScale = UIType::scale();
}

int AgendaTimedRow::titleLines(double width) const
{
    measure();
    return m_titleWidth > width ? 2 : 1;
}

QSize AgendaTimedRow::sizeHint() const
{
    return QSize(200, heightForWidth(200));
}

int AgendaTimedRow::heightForWidth(int width) const
{
    measure();
    // The text width that paintEvent also arrives at: a row of 200 leaves 200 - 8 - 9 - 8 = 175,
    // so a title of 176 gets two lines.
    const double textW = width - 2 * kInsetX - kDot - kGap;
    const double h = m_timeLineHeight + titleLines(textW) * m_titleLineHeight;
    return static_cast<int>(std::ceil(h + 2 * kInsetY));
}

void AgendaTimedRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::current();
    // Set before anything is drawn, so it dims the tint, the dot and the texts alike.
    if (m_model.isHidden(m_event))
        p.setOpacity(0.45);
    double tint = 0;
    if (m_model.isSelected(m_event))
        tint = 0.18;
    else if (m_hover)
        tint = 0.07;
    if (tint > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        p.fillPath(path, Theme::withOpacity(theme.accent, tint));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(eventColour());
    p.drawEllipse(QRectF(kInsetX, kInsetY + kDotTop, kDot, kDot));
    const double x = kInsetX + kDot + kGap;
    const double w = width() - x - kInsetX;
    p.setPen(theme.secondary);
    // The height returned for the time line is where the title starts; the 100 is only room for
    // that one line.
    const double timeH = ClippedText::draw(p, QRectF(x, kInsetY, w, 100), timeText(), timeFont(), 1);
    p.setPen(theme.primary);
    ClippedText::draw(p, QRectF(x, kInsetY + timeH, w, height() - kInsetY - timeH), titleText(), UIType::body(), 2);
}
