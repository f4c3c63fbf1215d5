#include "shell/widgets/CalendarRow.h"

#include "core/L.h"
#include "core/NameStyle.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/TargetMark.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/ShellParts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace {

} // namespace

CalendarRow::CalendarRow(const CalInfo& cal, bool on, bool enabled, bool isTarget, QWidget* parent)
    : QAbstractButton(parent), m_cal(cal), m_on(on), m_clickable(enabled)
{
    setObjectName(QStringLiteral("calendarRow"));
    // A row that cannot be clicked keeps its colours (only an unticked one fades), so it is not disabled: it
    // lets the pointer through to the drag handle's zone instead.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);
    auto* check =
        new MIcon(on ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 18, on, 400, this);
    QPalette cp = check->palette();
    cp.setColor(QPalette::WindowText, ShellParts::toQColor(cal.color));
    cp.setColor(QPalette::ButtonText, ShellParts::toQColor(cal.color));
    cp.setColor(QPalette::Disabled, QPalette::WindowText, ShellParts::toQColor(cal.color));
    check->setPalette(cp);
    row->addWidget(check);
    auto* name = new ElidedLabel(nameStyle(cal.ref.title), Qt::ElideMiddle, this);
    name->setFont(UIType::body());
    ThemeSignal::tint(name, QPalette::WindowText, &Theme::primary);
    ThemeSignal::tint(name, QPalette::ButtonText, &Theme::primary);
    row->addWidget(name, 1);
    if (!cal.writable) {
        auto* lock = new MIcon(QStringLiteral("lock"), 14, false, 400, this);
        lock->setObjectName(QStringLiteral("lock"));
        lock->setToolTip(L(QStringLiteral("書き込めないカレンダー")));
        ThemeSignal::tint(lock, QPalette::WindowText, &Theme::tertiary);
        ThemeSignal::tint(lock, QPalette::ButtonText, &Theme::tertiary);
        row->addWidget(lock);
    }
    if (isTarget)
        row->addWidget(new TargetMark(this));
    if (rowOpacity() < 1) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(rowOpacity());
        setGraphicsEffect(fade);
    }
}

double CalendarRow::rowOpacity() const
{
    return m_on || m_clickable ? 1.0 : 0.5;
}

void CalendarRow::paintEvent(QPaintEvent*)
{
    // The children draw the row; the button itself only takes the clicks over its whole rectangle.
}
