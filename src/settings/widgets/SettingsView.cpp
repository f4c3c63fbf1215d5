/*
 * Stacks a bar of tab buttons over a single pane and keeps both in step with the navigation. A
 * button click only sets the navigation's tab; the tabChanged signal then leads to showPane(),
 * which replaces the pane and stores a callback that refreshes it. Model changes run that
 * callback, except that a changed text scale makes the bar and the pane again from scratch.
 */
#include "settings/widgets/SettingsView.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "settings/SettingsNav.h"
#include "settings/widgets/AccountPane.h"
#include "settings/widgets/AppearancePane.h"
#include "settings/widgets/EventsPane.h"
#include "settings/widgets/GeneralPane.h"
#include "settings/widgets/NotificationsPane.h"
#include "settings/widgets/SetsPane.h"
#include "settings/widgets/SettingsTabButton.h"
#include "settings/widgets/SettingsText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

SettingsView::SettingsView(AppModel& model, TasksModel* tasks, SettingsNav& nav, QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(tasks), m_nav(nav), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    ThemeSignal::follow(this, [this] {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Theme::current().windowBackground);
        setPalette(pal);
    });
    connect(&m_nav, &SettingsNav::tabChanged, this, &SettingsView::showPane);
    // Reads m_refresh when it is called, so it reaches the pane current at that moment and not the
    // one present when the signal was connected.
    const auto refresh = [this] {
        if (m_refresh)
            m_refresh();
    };
    connect(&m_model, &AppModel::settingsChanged, this, refresh);
    connect(&m_model, &AppModel::localChanged, this, [this, refresh] {
        // A new text size needs every font of the window made again.
        if (UIType::scale() != m_scale)
            rebuild();
        else
            refresh();
    });
    rebuild();
}

QSize SettingsView::minimumSizeHint() const
{
    // The width rounds up, so 936.5 would become 937; the height is 700 at every scale.
    return {static_cast<int>(std::ceil(UIType::scaled(780))), 700};
}

SettingsTab SettingsView::shownTab() const
{
    const QList<SettingsTab> offered = SettingsTabs::offered();
    // first() needs at least one offered tab.
    return offered.contains(m_nav.tab()) ? m_nav.tab() : offered.first();
}

void SettingsView::rebuild()
{
    // Records the scale the new widgets are made with, which the localChanged handler compares
    // against.
    m_scale = UIType::scale();
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // deleteLater() lets a widget finish any signal it is still sending.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_buttons.clear();
    // The old pane was scheduled for deletion in the loop above; the null keeps showPane() from
    // removing it again.
    m_pane = nullptr;
    m_bar = new QWidget;
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(16, 10, 16, 10);
    bar->setSpacing(4);
    bar->addStretch(1);
    for (SettingsTab tab : SettingsTabs::offered()) {
        auto* button = new SettingsTabButton(tab);
        connect(button, &SettingsTabButton::clicked, this, [this, tab] { m_nav.setTab(tab); });
        m_buttons.insert(tab, button);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(SettingsText::divider());
    showPane();
    // Set again on each rebuild because the minimum width depends on the scale.
    setMinimumSize(minimumSizeHint());
}

void SettingsView::showPane()
{
    const SettingsTab tab = shownTab();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setSelected(it.key() == tab);
    if (m_pane) {
        m_layout->removeWidget(m_pane);
        m_pane->deleteLater();
    }
    // Each pane reads the models again when they change.
    const auto use = [this](auto* pane) {
        // The generic lambda keeps the pane's concrete type, whose refresh() a QWidget pointer
        // could not reach. Callback and pointer change together, so neither is left on the pane
        // just scheduled for deletion.
        m_refresh = [pane] { pane->refresh(); };
        m_pane = pane;
    };
    switch (tab) {
    case SettingsTab::General:
        use(new GeneralPane(m_model, m_tasks));
        break;
    case SettingsTab::Sets:
        use(new SetsPane(m_model, m_tasks, m_nav));
        break;
    case SettingsTab::Events:
        use(new EventsPane(m_model));
        break;
    case SettingsTab::Appearance:
        use(new AppearancePane(m_model));
        break;
    case SettingsTab::Notifications:
        use(new NotificationsPane(m_model));
        break;
    case SettingsTab::Account:
        use(new AccountPane(Permissions::shared(), m_tasks));
        break;
    }
    m_layout->addWidget(m_pane, 1);
}
