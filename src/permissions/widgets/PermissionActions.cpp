/*
 * Builds what the user can do about one kind that is not granted: either a button that requests
 * it, or written steps with a button to the desktop's settings. The constructor picks between them
 * once, from the given state and from noPrompt() and requesting(). It does not follow later
 * changes, so the owner has to make a new widget, as the onboarding view does in rebuild(). The
 * click handlers keep a reference to the Permissions object, which has to outlive the widget.
 */
#include "permissions/widgets/PermissionActions.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "permissions/Permissions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* note(const QString& text, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::note());
    label->setWordWrap(true);
    if (secondary)
        ThemeSignal::tint(label, QPalette::WindowText, &Theme::secondary);
    return label;
}

// The numbered steps, then the button that opens the settings.
void addSteps(
    QVBoxLayout* column, PermissionKind kind, PermissionState state, Permissions& permissions, QWidget* parent)
{
    column->setSpacing(6);
    // lead() is empty for a granted kind; the check keeps a blank line out of the column then.
    if (const QString lead = PermissionActions::lead(kind, state); !lead.isEmpty())
        column->addWidget(note(lead, false, parent));
    const QStringList steps = PermissionActions::steps(kind);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(note(QString::number(i + 1) + QLatin1Char('.'), true, parent), 0, Qt::AlignTop);
        line->addWidget(note(steps[i], false, parent), 1);
        column->addLayout(line);
    }
    column->addSpacing(2);
    auto* open = new QPushButton(parent);
    open->setObjectName(QStringLiteral("openSettings"));
    open->setFont(UIType::body());
    // The icon and the text are widgets in a layout inside the button, whose own text and icon
    // stay empty.
    auto* label = new QHBoxLayout(open);
    label->setContentsMargins(10, 0, 10, 0);
    label->setSpacing(6);
    label->addWidget(new MIcon(QStringLiteral("open_in_new"), 16, false, 400, open));
    auto* text = new QLabel(L(QStringLiteral("設定を開く")), open);
    text->setFont(UIType::body());
    label->addWidget(text);
    // The size hint of a push button comes from its own text and icon and does not count the inner
    // layout, so without this minimum the content could be cut off.
    open->setMinimumSize(label->sizeHint());
    QObject::connect(
        open, &QPushButton::clicked, parent, [&permissions, kind] { permissions.openSystemSettings(kind); });
    column->addWidget(open, 0, Qt::AlignLeft);
}

} // namespace

PermissionActions::PermissionActions(PermissionKind kind,
                                     PermissionState state,
                                     Permissions& permissions,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("permissionActions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A kind that is "not asked" but listed in noPrompt() already had a request that left its
    // state unchanged. It gets the settings steps, since the same button would lead nowhere again.
    if (state == PermissionState::NotAsked && !permissions.noPrompt().contains(kind)) {
        const std::optional<PermissionKind> requesting = permissions.requesting();
        // One request runs at a time, so the button is disabled during any of them. While
        // calendars are being requested, the calendars button shows the waiting text and the
        // reminders button keeps "許可する", but neither can be clicked.
        auto* ask = new QPushButton(
            requesting == kind ? L(QStringLiteral("システムの確認を表示中…")) : L(QStringLiteral("許可する")), this);
        ask->setObjectName(QStringLiteral("request"));
        ask->setFont(UIType::body());
        ask->setEnabled(!requesting);
        connect(ask, &QPushButton::clicked, this, [&permissions, kind] { permissions.request(kind); });
        column->addWidget(ask, 0, Qt::AlignLeft);
        column->addWidget(note(L(QStringLiteral("システムの確認が出たら、許可してください。")), true, this));
        return;
    }
    addSteps(column, kind, state, permissions, this);
}

QString PermissionActions::lead(PermissionKind kind, PermissionState state)
{
    switch (state) {
    // The constructor gets here for this state only when the kind is in noPrompt(), which is why
    // the text says that no prompt appeared.
    case PermissionState::NotAsked:
        return L(QStringLiteral("システムの確認が出ませんでした。設定で許可してください。"));
    case PermissionState::AddOnly:
        return kind == PermissionKind::Reminders
                   ? L(QStringLiteral(
                         "いまは追加だけが許可されています。タスクを表示するには、フルアクセスが必要です。"))
                   : L(QStringLiteral(
                         "いまは追加だけが許可されています。予定を表示するには、フルアクセスが必要です。"));
    case PermissionState::Denied:
        return L(QStringLiteral("以前に許可しなかったため、設定で許可してください。"));
    case PermissionState::Granted:
        break;
    }
    return {};
}

QStringList PermissionActions::steps(PermissionKind kind)
{
    // The desktop has no privacy list of apps: access means reaching the calendar store, whose accounts live
    // in the desktop's online accounts.
    const QString account = kind == PermissionKind::Reminders
                                ? L(QStringLiteral("オンラインアカウントで、タスクを使うアカウントをオンにする"))
                                : L(QStringLiteral("オンラインアカウントで、カレンダーを使うアカウントをオンにする"));
    // addSteps() numbers these by position, "1." to "3.", so their order is the order the user
    // follows. Only the second depends on the kind: reminders have their own text, and calendars
    // and contacts share the other.
    return {L(QStringLiteral("「設定を開く」をクリックする")),
            account,
            L(QStringLiteral("このウインドウに戻る（自動で再確認します）"))};
}
