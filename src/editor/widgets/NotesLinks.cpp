/*
 * Turns a list of links into one of three button states: hidden, a direct open, or a drop-down
 * menu. setLinks chooses the state and rebuilds the menu, then applyLook styles the button to
 * suit. A click on a single link and a pick from the menu both end in the static open, which hands
 * the link to a replaceable handler or to the desktop.
 */
#include "editor/widgets/NotesLinks.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int kIcon = 16;

// Built on first use and shared by every button, because open and setOpener are static.
NotesLinks::Opener& opener()
{
    static NotesLinks::Opener o;
    return o;
}

} // namespace

NotesLinks::NotesLinks(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("notesLinks"));
    setAutoRaise(true);
    setFont(UIType::body());
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(kIcon, kIcon));
    setCursor(Qt::PointingHandCursor);
    ThemeSignal::follow(this, [this] { applyLook(); });
    connect(this, &QToolButton::clicked, this, &NotesLinks::pressed);
    hide();
}

void NotesLinks::setLinks(const QStringList& links)
{
    // The same list in the right state changes nothing, so a repeated call does not delete a menu
    // that may be open.
    if (links == m_links && (m_linkMenu || links.size() < 2) && !links.isEmpty() == !isHidden())
        return;
    m_links = links;
    // The button lets go of the menu before it is deleted. The pointer is then nulled because
    // applyLook and linkMenu() read it.
    setMenu(nullptr);
    delete m_linkMenu;
    m_linkMenu = nullptr;
    setPopupMode(QToolButton::DelayedPopup);
    if (links.isEmpty()) {
        hide();
        return;
    }
    if (links.size() == 1) {
        setText(L(QStringLiteral("開く")));
        setToolTip(links.first());
    } else {
        setText(L(QStringLiteral("開く（%@）"), QString::number(links.size())));
        setToolTip(L(QStringLiteral("メモの中の URL を選んで開く")));
        m_linkMenu = new QMenu(this);
        m_linkMenu->setObjectName(QStringLiteral("urlMenu"));
        for (const QString& link : links)
            connect(m_linkMenu->addAction(link), &QAction::triggered, this, [link] { open(link); });
        // The menu drops from the button, whose arrow says so.
        setMenu(m_linkMenu);
        setPopupMode(QToolButton::InstantPopup);
    }
    // Runs after the menu is decided, since the right padding depends on it: 18 px with a menu, 6
    // px without. adjustSize then measures the new text and padding.
    applyLook();
    adjustSize();
    show();
}

void NotesLinks::applyLook()
{
    // The button lies over the notes: the window's ground keeps the text under it from showing through.
    const Theme& theme = Theme::current();
    // With a menu the arrow needs room on the right.
    setStyleSheet(QStringLiteral("QToolButton { padding: 3px %3px 3px 6px; border: none; border-radius: 4px; "
                                 "background: %1; color: %2; }")
                      .arg(Theme::withOpacity(theme.windowBackground, 0.92).name(QColor::HexArgb),
                           theme.accent.name(),
                           QString::number(m_linkMenu ? 18 : 6)));
    setIcon(icon(QStringLiteral("open_in_new"), theme.accent));
}

void NotesLinks::pressed()
{
    // With several links a click opens nothing by itself; the menu's entries do.
    if (m_links.size() == 1)
        open(m_links.first());
}

void NotesLinks::open(const QString& link)
{
    if (opener())
        opener()(link);
    else
        QDesktopServices::openUrl(QUrl(link));
}

void NotesLinks::setOpener(Opener o)
{
    opener() = std::move(o);
}

QIcon NotesLinks::icon(const QString& name, const QColor& color)
{
    // 32 by 32 real pixels at ratio 2 are painted in 16 by 16 logical units, which keeps the icon
    // sharp on dense screens.
    QPixmap pixmap(kIcon * 2, kIcon * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color);
    MIcon::draw(p, QRectF(0, 0, kIcon, kIcon), name, kIcon, MaterialSymbols::font(kIcon, false));
    p.end();
    return QIcon(pixmap);
}
