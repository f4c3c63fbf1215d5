#include "settings/widgets/AccountPane.h"

#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "permissions/Permissions.h"
#include "settings/widgets/SettingRow.h"
#include "settings/widgets/SettingsText.h"
#include "tasks/TasksModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QVBoxLayout* holder(SettingsPane& pane)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    pane.add(w);
    return layout;
}

void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

AccountPane::AccountPane(Permissions& permissions, TasksModel* tasks, QWidget* parent)
    : SettingsPane(parent), m_permissions(permissions), m_tasks(tasks)
{
    addHeading(L(QStringLiteral("カレンダー")));
    addNote(L(QStringLiteral(
        "このコンピュータのカレンダーに入っているカレンダー（オンラインアカウントで追加したものを含みます）"
        "を読み込みます。")));
    m_calendars = holder(*this);
    addDivider();
    addHeading(L(QStringLiteral("タスク")));
    addNote(L(QStringLiteral("タスクの列には、このコンピュータのリマインダー（タスク）を表示します。")));
    m_reminders = holder(*this);
    m_status = holder(*this);

    connect(&m_permissions, &Permissions::statesChanged, this, &AccountPane::refresh);
    connect(&m_permissions, &Permissions::requestingChanged, this, &AccountPane::refresh);
    if (m_tasks)
        connect(m_tasks, &TasksModel::connectionChanged, this, &AccountPane::refresh);
    // The states can change behind the app's back; they are read again while the pane is up and on activation.
    m_poll.setInterval(2000);
    connect(&m_poll, &QTimer::timeout, &m_permissions, &Permissions::refresh);
    m_poll.start();
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_permissions.refresh();
    });
    refresh();
}

QString AccountPane::stateText(int state)
{
    switch (static_cast<PermissionState>(state)) {
    case PermissionState::Granted:
        return L(QStringLiteral("許可されています"));
    case PermissionState::NotAsked:
        return L(QStringLiteral("まだ許可されていません"));
    case PermissionState::Denied:
        return L(QStringLiteral("許可されていません"));
    case PermissionState::AddOnly:
        return L(QStringLiteral("追加だけ許可されています"));
    }
    return {};
}

QWidget* AccountPane::section(int kindValue)
{
    const auto kind = static_cast<PermissionKind>(kindValue);
    const PermissionState state = m_permissions.state(kind);
    auto* control = new QWidget;
    auto* stack = new QVBoxLayout(control);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(SettingsText::label(stateText(static_cast<int>(state)),
                                         UIType::bodyBold(),
                                         state == PermissionState::Granted ? SettingsText::Tone::Primary
                                                                           : SettingsText::Tone::Error));
    const bool noPrompt = m_permissions.noPrompt().contains(kind);
    if (state == PermissionState::NotAsked && !noPrompt) {
        auto* ask = new QPushButton(L(QStringLiteral("許可する")));
        ask->setEnabled(!m_permissions.requesting());
        connect(ask, &QPushButton::clicked, this, [this, kind] { m_permissions.request(kind); });
        stack->addWidget(ask, 0, Qt::AlignLeft);
    } else if (state != PermissionState::Granted) {
        // No privacy panes here: the desktop's account settings are where a store is given to the app.
        stack->addWidget(SettingsText::label(L(QStringLiteral("1. 設定を開く")) + QLatin1Char('\n') +
                                                 QStringLiteral("2. ") + PermissionKinds::settingsStep(kind),
                                             UIType::note(),
                                             SettingsText::Tone::Secondary));
        auto* open = new QPushButton(L(QStringLiteral("設定を開く")));
        connect(open, &QPushButton::clicked, this, [this, kind] { m_permissions.openSystemSettings(kind); });
        stack->addWidget(open, 0, Qt::AlignLeft);
    }
    return new SettingRow(PermissionKinds::title(kind), std::nullopt, control);
}

void AccountPane::refresh()
{
    clear(m_calendars);
    m_calendars->addWidget(section(static_cast<int>(PermissionKind::Calendars)));
    clear(m_reminders);
    m_reminders->addWidget(section(static_cast<int>(PermissionKind::Reminders)));
    clear(m_status);
    if (!m_tasks || m_permissions.state(PermissionKind::Reminders) != PermissionState::Granted)
        return;
    const TasksConnection& c = m_tasks->connection();
    if (c.state == TasksConnection::State::Working) {
        auto* control = new QWidget;
        auto* row = new QHBoxLayout(control);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* spinner = new QProgressBar;
        spinner->setRange(0, 0);
        spinner->setFixedSize(60, 8);
        spinner->setTextVisible(false);
        row->addWidget(spinner);
        row->addWidget(SettingsText::label(c.text, UIType::note(), SettingsText::Tone::Secondary));
        m_status->addWidget(new SettingRow(L(QStringLiteral("状態")), std::nullopt, control));
    } else if (c.state == TasksConnection::State::Failed) {
        auto* retry = new QPushButton(L(QStringLiteral("再試行")));
        connect(retry, &QPushButton::clicked, this, [this] { m_tasks->refresh(); });
        m_status->addWidget(new SettingRow(L(QStringLiteral("状態")), c.text, retry));
    }
}
