/*
 * Builds the page for missing calendar access, laid out once in the constructor from `asked`.
 * Before access was asked for it offers one button that runs `request`; afterwards it offers the
 * settings, if a function to open them was given, and a retry. The widget does not watch the
 * permission state itself, so a change of `asked` needs a new view; title() and message() choose
 * their wording by the same flag.
 */
#include "permissions/widgets/AccessDeniedView.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kOpenIconSize = 16;

// The "open_in_new" icon that leads the button opening the settings.
QIcon openIcon(const QColor& colour, qreal ratio)
{
    // At a ratio of 2 the pixmap holds 32 by 32 pixels but is still drawn in coordinates from 0 to
    // 16, because the ratio is set before painting starts. The icon therefore stays sharp on dense
    // screens.
    QPixmap pixmap(QSize(kOpenIconSize, kOpenIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour);
    MIcon::draw(p,
                QRectF(0, 0, kOpenIconSize, kOpenIconSize),
                QStringLiteral("open_in_new"),
                kOpenIconSize,
                MaterialSymbols::font(kOpenIconSize, false));
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

AccessDeniedView::AccessDeniedView(bool asked,
                                   std::function<void()> request,
                                   std::function<void()> openSettings,
                                   std::function<void()> retry,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("accessDenied"));
    auto* outer = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height equally, which centres the column
    // vertically.
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    column->setAlignment(Qt::AlignHCenter);

    auto* lock = new MIcon(QStringLiteral("lock"), 36, false, 400, this);
    ThemeSignal::tint(lock, QPalette::WindowText, &Theme::secondary);
    column->addWidget(lock, 0, Qt::AlignHCenter);

    auto* heading = new QLabel(title(asked), this);
    heading->setFont(UIType::heading());
    column->addWidget(heading, 0, Qt::AlignHCenter);

    auto* text = new QLabel(message(asked), this);
    text->setFont(UIType::body());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    // A fixed width gives the wrapped text the height it needs in the centred column.
    text->setFixedWidth(420);
    // heightForWidth() depends on the font, the wrapping and the text, so all three are set before
    // this. The height is worked out once and then stays.
    text->setFixedHeight(text->heightForWidth(420));
    ThemeSignal::tint(text, QPalette::WindowText, &Theme::secondary);
    column->addWidget(text, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (!asked) {
        auto* allow = new QPushButton(L(QStringLiteral("許可する")), this);
        allow->setDefault(true);
        allow->setFont(UIType::body());
        // Calling an empty std::function throws, so the handler checks it first and the click then
        // does nothing.
        connect(allow, &QPushButton::clicked, this, [request] {
            if (request)
                request();
        });
        buttons->addWidget(allow);
    } else {
        // Without a function to open the settings that button is left out and the retry button
        // stands alone.
        if (openSettings) {
            auto* open = new QPushButton(L(QStringLiteral("設定を開く")), this);
            open->setDefault(true);
            open->setFont(UIType::body());
            open->setIcon(openIcon(open->palette().color(QPalette::ButtonText), open->devicePixelRatioF()));
            open->setIconSize(QSize(kOpenIconSize, kOpenIconSize));
            connect(open, &QPushButton::clicked, this, [openSettings] { openSettings(); });
            buttons->addWidget(open);
        }
        auto* again = new QPushButton(L(QStringLiteral("再試行")), this);
        again->setFont(UIType::body());
        connect(again, &QPushButton::clicked, this, [retry] {
            if (retry)
                retry();
        });
        buttons->addWidget(again);
    }
    column->addLayout(buttons);
    // addLayout() takes no alignment, so the row is centred through its own; otherwise it would be
    // given the full width of the column.
    buttons->setAlignment(Qt::AlignHCenter);
    outer->addLayout(column);
    outer->addStretch(1);
}

QString AccessDeniedView::title(bool asked)
{
    return asked ? L(QStringLiteral("カレンダーに接続できません"))
                 : L(QStringLiteral("カレンダーへのアクセスを許可してください"));
}

QString AccessDeniedView::message(bool asked)
{
    // The desktop has no privacy list of apps: calendars are reachable when the calendar store answers, and
    // its accounts are kept in the desktop's online accounts.
    return asked ? L(QStringLiteral(
                       "カレンダーのデータを保管するサービスに接続できませんでした。設定のオンラインアカウントで"
                       "カレンダーのアカウントを確かめてから、「再試行」をクリックしてください。"))
                 : L(QStringLiteral("予定を表示するには、%@ にカレンダーへのフルアクセスが必要です。"),
                     AppInfo::displayName());
}
