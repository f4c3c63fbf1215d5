/*
 * Builds the permissions tab once and afterwards rebuilds only its status area. The constructor
 * adds the calendar and reminder sections and an empty container whose layout is m_status, then
 * connects its sources of change to refresh() and calls it for the first state. refresh() empties
 * that layout and puts back at most one row, read afresh from the permission state and the task
 * connection, so it can run any number of times.
 */
#include "settings/widgets/AccountPane.h"

#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/PermissionsSection.h"
#include "settings/widgets/SettingRow.h"
#include "settings/widgets/SettingsText.h"
#include "tasks/TasksModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A permission list whose label column lines up with the pane's rows.
QWidget* section(QList<PermissionKind> kinds, Permissions& permissions)
{
    auto* list = new PermissionsSection(std::move(kinds), false, permissions);
    // The section's own label column has a different width from a setting row's, so the left
    // margin makes up the difference. With widths of 150 and 110, for example, the list would move
    // 40 pixels to the right.
    list->setContentsMargins(SettingRow::kLabelWidth - PermissionsSection::kLabelWidth, 0, 0, 0);
    return list;
}

} // namespace

AccountPane::AccountPane(Permissions& permissions, TasksModel* tasks, QWidget* parent)
    : SettingsPane(parent), m_permissions(permissions), m_tasks(tasks)
{
    addHeading(LIn("heading", QStringLiteral("カレンダー")));
    addNote(L(QStringLiteral(
        "このコンピュータのカレンダーに入っているカレンダー（オンラインアカウントで追加したものを含みます）"
        "を読み込みます。")));
    add(section({PermissionKind::Calendars}, m_permissions));
    addDivider();
    addHeading(L(QStringLiteral("タスク")));
    addNote(L(QStringLiteral("タスクの列には、このコンピュータのリマインダー（タスク）を表示します。")));
    // The first-run steps have no sheet yet, so the reminders section offers no guide button.
    add(section({PermissionKind::Reminders}, m_permissions));
    auto* status = new QWidget;
    m_status = new QVBoxLayout(status);
    m_status->setContentsMargins(0, 0, 0, 0);
    add(status);

    // Granting or losing the reminders permission can add or remove the status row without any
    // change in the task connection, so both sources are watched.
    connect(&m_permissions, &Permissions::statesChanged, this, &AccountPane::refresh);
    if (m_tasks)
        connect(m_tasks, &TasksModel::connectionChanged, this, &AccountPane::refresh);
    refresh();
}

void AccountPane::refresh()
{
    // takeAt() hands over the layout item but not its widget, so each is freed separately. The
    // widget goes through deleteLater() because this may run inside the click of the retry button
    // being removed.
    while (QLayoutItem* item = m_status->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The null check must come first, as everything below reads m_tasks. States other than Working
    // and Failed leave the area empty.
    if (!m_tasks || m_permissions.state(PermissionKind::Reminders) != PermissionState::Granted)
        return;
    const TasksConnection& c = m_tasks->connection();
    if (c.state == TasksConnection::State::Working) {
        auto* control = new QWidget;
        auto* row = new QHBoxLayout(control);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* spinner = new QProgressBar;
        // An equal minimum and maximum turn the bar into a busy indicator without a percentage.
        spinner->setRange(0, 0);
        spinner->setFixedSize(60, 8);
        spinner->setTextVisible(false);
        row->addWidget(spinner);
        row->addWidget(SettingsText::label(c.text, UIType::note(), SettingsText::Tone::Secondary), 1);
        m_status->addWidget(new SettingRow(L(QStringLiteral("状態")), std::nullopt, control));
    } else if (c.state == TasksConnection::State::Failed) {
        auto* retry = new QPushButton(L(QStringLiteral("再試行")));
        connect(retry, &QPushButton::clicked, this, [this] { m_tasks->refresh(); });
        m_status->addWidget(new SettingRow(L(QStringLiteral("状態")), c.text, retry));
    }
}
