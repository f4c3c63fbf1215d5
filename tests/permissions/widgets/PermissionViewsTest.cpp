/*
 * Builds the permission widgets over a system with preset states and checks the texts and buttons
 * they offer. The widgets are never shown: the tests look up child widgets by type or object name
 * and click them directly. A click comes back as a call to the system, a callback or a signal,
 * which the tests count. State changes reach the onboarding view through Permissions::refresh().
 */
#include "permissions/Permissions.h"
#include "permissions/widgets/OnboardingView.h"
#include "permissions/widgets/PermissionActions.h"
#include "permissions/widgets/PermissionStatusMark.h"
#include "permissions/widgets/PermissionsSection.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class FixedSystem : public PermissionSystem {
public:
    // A kind that is missing here reads as NotAsked, so a test lists only the states that matter
    // to it.
    QHash<PermissionKind, PermissionState> states;
    int opened = 0;
    PermissionState read(PermissionKind kind) override { return states.value(kind, PermissionState::NotAsked); }
    void ask(PermissionKind, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    bool openSettings(PermissionKind) override
    {
        ++opened;
        return true;
    }
};

// Collects labels first and then buttons, at any depth below the widget. Visibility is not looked
// at, so hidden texts would be found too.
QStringList texts(const QWidget& w)
{
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>())
        out << l->text();
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        out << b->text();
    return out;
}

TEST(PermissionViews, ActionsAskOrLeadToTheDesktopsSettings)
{
    FixedSystem system;
    Permissions permissions(system);
    // The state is given to the widget and not looked up: the system has no entries and would say
    // NotAsked for Calendars as well, yet the second widget shows the texts for Denied.
    PermissionActions ask(PermissionKind::Reminders, PermissionState::NotAsked, permissions);
    EXPECT_TRUE(texts(ask).contains(QStringLiteral("許可する")));
    EXPECT_TRUE(texts(ask).contains(QStringLiteral("システムの確認が出たら、許可してください。")));

    PermissionActions denied(PermissionKind::Calendars, PermissionState::Denied, permissions);
    const QStringList shown = texts(denied);
    EXPECT_TRUE(shown.contains(QStringLiteral("以前に許可しなかったため、設定で許可してください。")));
    EXPECT_TRUE(shown.contains(QStringLiteral("「設定を開く」をクリックする")));
    denied.findChild<QPushButton*>(QStringLiteral("openSettings"))->click();
    EXPECT_EQ(system.opened, 1);

    // The lead text names what the kind holds, so the same AddOnly state speaks of "タスク" for
    // Reminders and "予定" for Calendars.
    EXPECT_TRUE(PermissionActions::lead(PermissionKind::Reminders, PermissionState::AddOnly).contains(u"タスク"));
    EXPECT_TRUE(PermissionActions::lead(PermissionKind::Calendars, PermissionState::AddOnly).contains(u"予定"));
    EXPECT_EQ(PermissionStatusMark::text(PermissionState::AddOnly), QStringLiteral("追加だけ許可されています"));
}

TEST(PermissionViews, OnboardingOffersStartOnlyWhenEveryKindIsGranted)
{
    FixedSystem system;
    system.states = {{PermissionKind::Calendars, PermissionState::Granted},
                     {PermissionKind::Reminders, PermissionState::NotAsked}};
    Permissions permissions(system);
    int closed = 0;
    OnboardingView view(permissions, [&closed] { ++closed; });
    EXPECT_EQ(view.closeButton()->text(), QStringLiteral("あとで"));
    system.states[PermissionKind::Reminders] = PermissionState::Granted;
    // Changing the system alone tells the view nothing; the refresh publishes the new state, and
    // the button turns from "あとで" to "始める".
    permissions.refresh();
    EXPECT_EQ(view.closeButton()->text(), QStringLiteral("始める"));
    view.closeButton()->click();
    EXPECT_EQ(closed, 1);
}

TEST(PermissionViews, SectionShowsARowPerKindAndTheGuideOnlyWhenAsked)
{
    FixedSystem system;
    system.states = {{PermissionKind::Calendars, PermissionState::Granted}};
    Permissions permissions(system);
    // The second argument decides whether the guide button exists at all, not just whether it is
    // visible.
    PermissionsSection one({PermissionKind::Calendars}, false, permissions);
    EXPECT_NE(one.findChild<QWidget*>(QStringLiteral("permission:calendars")), nullptr);
    EXPECT_EQ(one.findChild<QPushButton*>(QStringLiteral("showGuide")), nullptr);
    EXPECT_EQ(one.findChild<PermissionActions*>(), nullptr) << "a granted kind offers nothing to do";

    // Reminders has no entry in the system and so reads as NotAsked, which is why this section
    // does contain actions.
    PermissionsSection two({PermissionKind::Reminders}, true, permissions);
    int asked = 0;
    QObject::connect(&two, &PermissionsSection::guideRequested, [&asked] { ++asked; });
    ASSERT_NE(two.findChild<QPushButton*>(QStringLiteral("showGuide")), nullptr);
    two.findChild<QPushButton*>(QStringLiteral("showGuide"))->click();
    EXPECT_EQ(asked, 1);
    EXPECT_NE(two.findChild<PermissionActions*>(), nullptr);
}

} // namespace
