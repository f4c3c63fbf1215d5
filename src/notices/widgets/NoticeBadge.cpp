/*
 * Shows the number of change notices as a red pill and opens the popover that lists them. Whether
 * it is open is kept in the watcher: a click only flips that flag, the watcher's change callback
 * runs refresh(), and refresh() brings visibility, size and popover into line. A popover closed by
 * a click elsewhere sets the flag back, so both ways end in the same state.
 */
#include "notices/widgets/NoticeBadge.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "notices/ChangeWatcher.h"
#include "notices/widgets/NoticeList.h"
#include "notices/widgets/NoticePopover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kWidePadding = 4;
constexpr int kMaxShown = 99;

} // namespace

NoticeBadge::NoticeBadge(ChangeWatcher& watcher, AppModel& model, QWidget* parent)
    : QAbstractButton(parent), m_watcher(watcher), m_model(model)
{
    setObjectName(QStringLiteral("noticeBadge"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_watcher.setOpen(!m_watcher.isOpen()); });
    // The callback is kept by the watcher, so it holds a guarded pointer that turns null once the
    // badge is gone.
    QPointer<NoticeBadge> self(this);
    m_watcher.setOnChange([self] {
        if (self)
            self->refresh();
    });
    // Opened from elsewhere before the badge was shown (the scene): open once the window is laid out.
    QTimer::singleShot(0, this, &NoticeBadge::refresh);
    // The badge is not visible yet, so this call sets its size and tooltip but cannot open the
    // popover.
    refresh();
}

NoticeBadge::~NoticeBadge()
{
    m_watcher.setOnChange({});
    // The popover is made for the window, not for the badge, so it is deleted here.
    delete m_popover;
}

NoticeBadge* NoticeBadge::install(QWidget& pane, AppModel& model)
{
    QWidget* slot = pane.findChild<QWidget*>(QStringLiteral("noticeBadgeSlot"));
    if (!slot || !model.watcher())
        return nullptr;
    slot->setMinimumSize(kSize, kSize);
    // The height is fixed but the width may grow, because the pill widens with the count.
    slot->setMaximumSize(QWIDGETSIZE_MAX, kSize);
    slot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* badge = new NoticeBadge(*model.watcher(), model, slot);
    layout->addWidget(badge);
    return badge;
}

QString NoticeBadge::label(qsizetype count)
{
    // 120 notices show as "99"; the tooltip gives the full number.
    return QString::number(std::min<qsizetype>(count, kMaxShown));
}

QSize NoticeBadge::sizeHint() const
{
    const qsizetype n = m_watcher.notices().size();
    if (n == 0)
        return {0, 0};
    QFont font = UIType::bodyBold();
    const int text = QFontMetrics(font).horizontalAdvance(label(n));
    // One digit normally leaves a circle of kSize. From 10 on, 8 for padding and 8 more are added:
    // text 14 wide asks for 30, or kSize if that is larger.
    const int padding = n > 9 ? 2 * kWidePadding : 0;
    return {std::max(kSize, text + padding + (n > 9 ? 8 : 0)), kSize};
}

void NoticeBadge::paintEvent(QPaintEvent*)
{
    const qsizetype n = m_watcher.notices().size();
    if (n == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::current().red);
    const QRectF r = QRectF(rect());
    // A radius of half the height rounds the ends fully, and makes a circle when the badge is
    // square.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(UIType::bodyBold());
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, label(n));
}

void NoticeBadge::refresh()
{
    const qsizetype n = m_watcher.notices().size();
    setVisible(n > 0);
    setToolTip(L(QStringLiteral("ほかで変わった予定（%@件）"), QString::number(n)));
    setFixedSize(sizeHint());
    if (parentWidget())
        parentWidget()->updateGeometry();
    update();

    // isVisible() is still false while a parent is hidden, even after setVisible(true), so the
    // popover waits until the badge is really on screen.
    const bool wantOpen = n > 0 && m_watcher.isOpen() && isVisible();
    if (wantOpen && !m_popover) {
        auto* list = new NoticeList(m_watcher, [this](Instant day) { m_model.showDay(day); });
        m_popover = new NoticePopover(list, window());
        // A click elsewhere closes it: the flag follows.
        connect(m_popover, &NoticePopover::closed, this, [this] {
            // The popover is still sending its signal here, so it is deleted later, not at once.
            // The pointer is cleared before setOpen(), so that a refresh() this brings about does
            // not close the popover again.
            if (m_popover)
                m_popover->deleteLater();
            m_popover = nullptr;
            m_watcher.setOpen(false);
        });
        m_popover->showUnder(this);
    } else if (!wantOpen && m_popover) {
        NoticePopover* popover = m_popover;
        // Cleared before close(), so that the closed handler finds no popover left to delete.
        m_popover = nullptr;
        popover->close();
        popover->deleteLater();
    } else if (m_popover) {
        // Already open: the list is rebuilt from the current notices, and the popover then fitted
        // to its new size.
        if (auto* list = m_popover->findChild<NoticeList*>())
            list->rebuild();
        m_popover->adjustSize();
    }
}
