/*
 * Draws one notice as a clickable row and reports the click through the callback it was given. The
 * constructor builds all child widgets from the notice and cuts the title to two lines beforehand,
 * as a wrapping label would grow with its text. The mouse handlers keep a hover flag that
 * paintEvent() turns into a light wash behind the children. Text and icon colours are read from
 * the theme once, at construction, while the wash and the tile's disc read it at each paint.
 */
#include "notices/widgets/NoticeRow.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kTile = 40;

// Plain text is forced so that a title holding markup characters shows them as typed instead of
// being read as rich text.
QLabel* textLine(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The title cut after two lines, with an ellipsis on the second.
QString twoLines(const QString& title, const QFont& font, int width)
{
    // Must be the font the label gets, or the measured line breaks differ from the drawn ones.
    const QFontMetrics metrics(font);
    if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, title).height() <= 2 * metrics.lineSpacing())
        return title;
    // Drops one character at a time and measures again with the ellipsis included. With a line
    // spacing of 20 the limit is 40, so a title of three lines (60) is shortened until it fits. If
    // nothing fits, the ellipsis alone is left.
    QString cut = title;
    while (!cut.isEmpty() &&
           metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, cut + QStringLiteral("…")).height() >
               2 * metrics.lineSpacing())
        cut.chop(1);
    return cut + QStringLiteral("…");
}

class KindTile : public QWidget {
public:
    KindTile(const QString& icon, QColor colour, QWidget* parent) : QWidget(parent), m_icon(icon), m_colour(colour)
    {
        setFixedSize(kTile, kTile);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The disc is filled without an outline; the pen is set afterwards because the icon is
        // drawn in the notice's colour.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::withOpacity(Theme::current().secondary, 0.16));
        p.drawEllipse(rect());
        p.setPen(m_colour);
        MIcon::draw(p, QRectF(rect()), m_icon, 22, MaterialSymbols::font(22, false));
    }

private:
    QString m_icon;
    QColor m_colour;
};

} // namespace

// The row keeps its own copy of the notice, so it does not depend on the watcher's list staying
// unchanged.
NoticeRow::NoticeRow(const ChangeNotice& notice, std::function<void()> go, QWidget* parent)
    : QWidget(parent), m_notice(notice), m_go(std::move(go))
{
    setObjectName(QStringLiteral("noticeRow"));
    setToolTip(L(QStringLiteral("この日を開く")));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const Theme& theme = Theme::current();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    const bool removed = notice.kind == ChangeNotice::Kind::Removed;
    row->addWidget(new KindTile(notice.icon(), removed ? theme.red : theme.accent, this), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The list is 440 wide: what is left of it after the margins, the tile, the chevron and the gaps.
    const int textWidth = 440 - 32 - kTile - 18 - 24;
    // The width comes to 326: 440 less 32 for the margins, 40 for the tile, 18 for the chevron and
    // 24 for two gaps of 12. It has to follow changes to these sizes or to the list's width.
    QLabel* title =
        textLine(twoLines(notice.title, UIType::bodyBold(), textWidth), UIType::bodyBold(), theme.primary, this);
    title->setObjectName(QStringLiteral("noticeTitle"));
    texts->addWidget(title);
    texts->addWidget(textLine(notice.message(), UIType::body(), theme.secondary, this));
    texts->addWidget(textLine(notice.when(), UIType::note(), theme.secondary, this));
    row->addLayout(texts, 1);

    auto* chevron = new MIcon(QStringLiteral("chevron_right"), 18, false, 400, this);
    QPalette palette = chevron->palette();
    palette.setColor(QPalette::WindowText, theme.tertiary);
    chevron->setPalette(palette);
    auto* chevronColumn = new QVBoxLayout;
    // Pushes the chevron down towards the title's line; the stretch below keeps it from being
    // centred in a tall row.
    chevronColumn->addSpacing(10);
    chevronColumn->addWidget(chevron);
    chevronColumn->addStretch(1);
    row->addLayout(chevronColumn);
}

void NoticeRow::paintEvent(QPaintEvent*)
{
    if (!m_hover)
        return;
    QPainter p(this);
    p.fillRect(rect(), Theme::withOpacity(Theme::current().accent, 0.05));
}

void NoticeRow::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void NoticeRow::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void NoticeRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release inside the row, so a press that is dragged off and let go elsewhere does
    // nothing. The callback comes last, as it may close the list this row belongs to.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_go)
        m_go();
}
