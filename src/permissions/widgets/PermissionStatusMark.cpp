/*
 * Shows one permission state as an icon and a short text in a single row. The constructor reads
 * the state once and keeps no copy, so showing another state takes a new widget, which is how
 * PermissionsSection uses it when it rebuilds its rows.
 */
#include "permissions/widgets/PermissionStatusMark.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const QColor kGreen(0x34, 0xA8, 0x53);
const QColor kOrange(0xFF, 0x95, 0x00);

} // namespace

PermissionStatusMark::PermissionStatusMark(PermissionState state, bool trailingIcon, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("permissionMark"));
    const bool granted = state == PermissionState::Granted;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new MIcon(granted ? QStringLiteral("check_circle") : QStringLiteral("warning"), 16, true, 400, this);
    auto* label = new QLabel(text(state), this);
    label->setFont(UIType::note());
    // The casts give both elements the one type that a braced list needs. Each palette is copied,
    // changed in one role and set back, so the other colours stay as they were.
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(label)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, granted ? kGreen : kOrange);
        w->setPalette(p);
    }
    if (trailingIcon) {
        row->addWidget(label);
        row->addWidget(icon);
    } else {
        row->addWidget(icon);
        row->addWidget(label);
    }
    // Fixed in both directions holds the mark at its size hint when the surrounding layout has
    // room to spare.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PermissionStatusMark::text(PermissionState state)
{
    switch (state) {
    case PermissionState::Granted:
        return L(QStringLiteral("許可されています"));
    case PermissionState::NotAsked:
        return L(QStringLiteral("まだ許可されていません"));
    case PermissionState::Denied:
        return L(QStringLiteral("許可されていません"));
    case PermissionState::AddOnly:
        return L(QStringLiteral("追加だけ許可されています"));
    }
    // Reached only by a value outside the four cases. Without a default branch the compiler can
    // warn when a new state has no text.
    return {};
}
