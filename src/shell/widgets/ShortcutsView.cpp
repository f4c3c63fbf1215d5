/*
 * Builds a scrolling table of keys from plain labels, one block for each group. Each call of
 * setGroups makes a whole new content widget, fills it through row and then hands it to the scroll
 * area in place of the old one. Colours and fonts are read from the theme at that moment, so
 * labels already built keep them until the next call; the hairlines read the theme whenever they
 * are painted.
 */
#include "shell/widgets/ShortcutsView.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 24;
constexpr int kGroupSpacing = 22;
constexpr int kHeadingGap = 6;
constexpr int kRowPadding = 5;
constexpr int kTitleKeysGap = 16;
constexpr int kMinSpace = 12;
constexpr double kKeysSize = 14;
constexpr double kHairlineOpacity = 0.12;

// A row with a hairline along its bottom edge.
class RowFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The last pixel row of the frame: at a height of 30 the line is drawn at y = 29.
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1),
                   Theme::withOpacity(Theme::current().secondary, kHairlineOpacity));
    }
};

} // namespace

ShortcutsView::ShortcutsView(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("shortcutsView"));
    // The content follows the width of the viewport, which is what makes long titles wrap instead
    // of running out to the side.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // With the bar always present, the width left for titles does not change with the length of
    // the list.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(kMinWidth, kMinHeight);
}

void ShortcutsView::setGroups(const QList<ShortcutGroup>& groups)
{
    const Theme& t = Theme::current();
    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, t.windowBackground);
    content->setPalette(pal);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kGroupSpacing);
    for (const ShortcutGroup& group : groups) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        auto* heading = new QLabel(group.title, content);
        heading->setFont(UIType::heading());
        heading->setStyleSheet(QStringLiteral("color: %1").arg(t.primary.name()));
        box->addWidget(heading);
        box->addSpacing(kHeadingGap);
        for (const ShortcutRow& r : group.rows)
            box->addWidget(row(r, content));
        column->addLayout(box);
    }
    // Takes up the spare height when the list is shorter than the view, so the groups stay
    // together at the top.
    column->addStretch(1);
    // The scroll area takes ownership and deletes the content it held before, so no pointer to an
    // earlier row or label may be kept across calls.
    setWidget(content);
}

QWidget* ShortcutsView::row(const ShortcutRow& r, QWidget* parent) const
{
    const Theme& t = Theme::current();
    auto* frame = new RowFrame(parent);
    auto* line = new QHBoxLayout(frame);
    // The extra pixel at the bottom is room for the hairline, leaving the same padding of 5 above
    // and below the text.
    line->setContentsMargins(0, kRowPadding, 0, kRowPadding + 1);
    line->setSpacing(kTitleKeysGap);
    auto* title = new QLabel(r.title, frame);
    title->setFont(UIType::body());
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: %1").arg(t.primary.name()));
    // The title has the stretch and the keys have none, so added width goes to the title while the
    // keys stay at the right edge.
    line->addWidget(title, 1, Qt::AlignTop);
    line->addSpacing(kMinSpace);
    auto* keys = new QLabel(r.keys, frame);
    keys->setObjectName(QStringLiteral("keys"));
    keys->setFont(UIType::systemFont(UIType::scaled(kKeysSize), QFont::DemiBold));
    keys->setStyleSheet(QStringLiteral("color: %1").arg(t.secondary.name()));
    line->addWidget(keys, 0, Qt::AlignTop | Qt::AlignRight);
    return frame;
}
