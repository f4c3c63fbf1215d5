/*
 * Builds the same event row twice, with and without the place, and shows whichever suits the
 * width. The constructor copies its data, builds both rows and calls choose(), which runs again on
 * every resize. Both rows stay alive as children, so switching only changes visibility and
 * geometry. Inside a row the fixed labels keep their width and the elided ones absorb what is
 * missing. The line does not follow the model; new data needs a new PreviewLine.
 */
#include "input/widgets/PreviewLine.h"

#include "core/L.h"
#include "input/QuickInput.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

/// A one-line value that yields width: cut at its end with an ellipsis.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // QLabel's own minimum is the width of its whole text, which would stop the layout from
    // narrowing it. Three ellipses wide is the floor instead.
    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, QLabel::minimumSizeHint().height());
    }

protected:
    // Only the drawing is cut: text() keeps the full value, so the size hint still measures all of
    // it and the text reappears when the label widens.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
};

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    // Fixed width keeps the label at its size hint, so a shortage falls on the elided values.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

QHBoxLayout* groupRow(QWidget* group, int spacing)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

/// The target calendar's title on a tint of its colour, with a bar of the full colour along its leading edge.
class CalendarChip : public QLabel {
public:
    CalendarChip(const CalInfo& cal, QWidget* parent)
        : QLabel(cal.ref.title, parent),
          m_colour(QColor::fromRgbF(
              static_cast<float>(cal.color.r), static_cast<float>(cal.color.g), static_cast<float>(cal.color.b)))
    {
        setObjectName(QStringLiteral("previewTarget"));
        setFont(UIType::bodyBold());
        // The extra 3 on the left is the width of the bar drawn in paintEvent(), so the title
        // starts 8 after the bar. The two numbers must change together.
        setContentsMargins(8 + 3, 2, 8, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(rect(), Theme::withOpacity(m_colour, 0.22));
        p.fillRect(QRect(0, 0, 3, height()), m_colour);
        // QLabel opens its own painter on this widget, and two may not be active at once. The tint
        // and bar are drawn first so that the title lands on top.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_colour;
};

} // namespace

PreviewLine::PreviewLine(const ParsedEvent& p,
                         const std::optional<CalInfo>& target,
                         const std::optional<QString>& problem,
                         const AppCalendar& calendar,
                         QWidget* parent)
    : QWidget(parent), m_p(p), m_target(target), m_problem(problem), m_calendar(calendar)
{
    setObjectName(QStringLiteral("previewLine"));
    // line() reads the members set above, and choose() needs both rows. The width is still the
    // widget's initial one here, so this first choice is provisional until a resize.
    m_full = line(true);
    m_short = line(false);
    choose();
}

QString PreviewLine::when() const
{
    return QuickInput::when(m_p, m_calendar, true);
}

QWidget* PreviewLine::kv(const QString& name, const QString& value, bool keepValue, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* row = groupRow(group, 6);
    row->addWidget(label(name, UIType::note(), Theme::current().secondary, group));
    QLabel* v = nullptr;
    if (keepValue) {
        v = label(value, UIType::body(), Theme::current().primary, group);
    } else {
        v = new ElidedLabel(value, group);
        v->setFont(UIType::body());
        v->setToolTip(value);
        // The group must be able to shrink as well, or the value inside it would never be given
        // less than its full width.
        group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    v->setObjectName(QStringLiteral("value"));
    row->addWidget(v, keepValue ? 0 : 1);
    return group;
}

QWidget* PreviewLine::targetGroup(QWidget* parent) const
{
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("targetGroup"));
    auto* row = groupRow(group, 6);
    // With a target the problem text is not looked at; it only feeds the tip and the accessible
    // name below.
    if (m_target) {
        row->addWidget(label(L(QStringLiteral("追加先")), UIType::note(), Theme::current().secondary, group));
        row->addWidget(new CalendarChip(*m_target, group));
        return group;
    }
    const QColor red = Theme::current().red;
    auto* icon = new MIcon(QStringLiteral("block"), UIType::scaled(16), false, 400, group);
    QPalette ip = icon->palette();
    ip.setColor(QPalette::WindowText, red);
    icon->setPalette(ip);
    row->addWidget(icon);
    const QString fixed = L(QStringLiteral("追加先が決まっていません"));
    QLabel* text = label(fixed, UIType::note(), red, group);
    text->setObjectName(QStringLiteral("noTarget"));
    row->addWidget(text);
    // The row always says the same; the reason is for whoever asks.
    const QString reason = m_problem.value_or(fixed);
    group->setToolTip(reason);
    text->setToolTip(reason);
    icon->setToolTip(reason);
    group->setAccessibleName(reason);
    return group;
}

QWidget* PreviewLine::line(bool showLocation)
{
    auto* variant = new QWidget(this);
    variant->setObjectName(showLocation ? QStringLiteral("withPlace") : QStringLiteral("withoutPlace"));
    auto* row = groupRow(variant, 18);
    row->addWidget(targetGroup(variant));
    row->addWidget(kv(L(QStringLiteral("日時")), when(), true, variant));
    const QString title = m_p.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : m_p.title;
    QWidget* titleGroup = kv(L(QStringLiteral("タイトル")), title, false, variant);
    titleGroup->setObjectName(QStringLiteral("titleGroup"));
    // The place gives up its width before the title does.
    row->addWidget(titleGroup, 2);
    // Without a place the two rows hold the same groups and differ only in their object names.
    if (showLocation && m_p.location && !m_p.location->isEmpty()) {
        QWidget* place = kv(L(QStringLiteral("場所")), *m_p.location, false, variant);
        place->setObjectName(QStringLiteral("placeGroup"));
        row->addWidget(place, 1);
    }
    return variant;
}

bool PreviewLine::showsLocation() const
{
    // Asks for visibility relative to this line, so the answer holds even before the window is
    // shown. It is also true for an event without a place when the full row fits.
    return m_full->isVisibleTo(this);
}

QSize PreviewLine::sizeHint() const
{
    // Taken from the full row even while the short one shows; otherwise a parent following the
    // hint would have no cause to give back the room for the place.
    return m_full->sizeHint();
}

QSize PreviewLine::minimumSizeHint() const
{
    // The short row sets the floor, so the line can be narrowed beyond the point where the place
    // is dropped.
    return m_short->minimumSizeHint();
}

void PreviewLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    choose();
}

void PreviewLine::choose()
{
    // The full row shows only at its whole hint width, so the place is either complete or absent.
    // With hints of 520 and 400, a width of 450 shows the short row at x = 50, uncut; at 300 it
    // starts at x = 0, is 300 wide and its title is cut.
    const bool full = m_full->sizeHint().width() <= width();
    m_full->setVisible(full);
    m_short->setVisible(!full);
    QWidget* shown = full ? m_full : m_short;
    const int h = shown->sizeHint().height();
    const int w = std::min(width(), shown->sizeHint().width());
    shown->setGeometry(width() - w, (height() - h) / 2, w, h);
}
