/*
 * Checks the settings tabs and the routes that open them. SettingsTabs turns tabs into raw names
 * and back, and SettingsNav keeps the current tab, set and importer flag from one route to the
 * next. The routing test therefore depends on the order of its calls.
 */
#include "settings/SettingsNav.h"

#include <gtest/gtest.h>

TEST(SettingsTab, RawValuesLabelsAndOrder)
{
    const QList<SettingsTab> all = SettingsTabs::allCases();
    ASSERT_EQ(all.size(), 6);
    QStringList raw;
    for (SettingsTab tab : all)
        raw << SettingsTabs::rawValue(tab);
    // One joined text fixes both the spelling of the names and the order of the tabs.
    EXPECT_EQ(raw.join(QLatin1Char(',')), QStringLiteral("general,events,sets,appearance,notifications,account"));
    for (SettingsTab tab : all)
        EXPECT_EQ(SettingsTabs::fromRaw(SettingsTabs::rawValue(tab)), tab);
    // Names are matched with their case, and an unknown one gives no tab instead of a default.
    EXPECT_EQ(SettingsTabs::fromRaw(QStringLiteral("General")), std::nullopt);
    EXPECT_EQ(SettingsTabs::label(SettingsTab::Account), QString::fromUtf8("許可"));
    EXPECT_EQ(SettingsTabs::icon(SettingsTab::Events), QStringLiteral("event_note"));
    EXPECT_EQ(SettingsTabs::offered(), all);
}

TEST(SettingsNav, Routes)
{
    SettingsNav nav;
    const QUuid given = QUuid::createUuid();
    const QUuid made = QUuid::createUuid();
    int madeSets = 0;
    // Counts its calls, so the test can see that a set is made only for the route that asks for a
    // new one.
    const SettingsNav::MakeSet make = [&] {
        ++madeSets;
        return made;
    };

    // A new set wins over the given id.
    nav.apply({SettingsTab::Sets, given, true, false}, make);
    EXPECT_EQ(nav.tab(), SettingsTab::Sets);
    EXPECT_EQ(nav.setID(), made);
    EXPECT_EQ(madeSets, 1);

    // General without an id keeps the set chosen last.
    nav.apply({SettingsTab::General, std::nullopt, false, false}, make);
    EXPECT_EQ(nav.tab(), SettingsTab::General);
    EXPECT_EQ(nav.setID(), made);

    // The importer flag is only ever switched on by a route.
    nav.apply({SettingsTab::Account, given, false, true}, make);
    EXPECT_EQ(nav.tab(), SettingsTab::Account);
    EXPECT_EQ(nav.setID(), given);
    EXPECT_TRUE(nav.fantasticalImport());
    nav.apply({SettingsTab::Events, std::nullopt, false, false}, make);
    EXPECT_TRUE(nav.fantasticalImport());
    EXPECT_EQ(madeSets, 1);
}

TEST(SettingsNav, AnIdThatNamesNoSetShowsTheFirstSet)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    EXPECT_EQ(SettingsNav::shownSet(b, {a, b}), b);
    EXPECT_EQ(SettingsNav::shownSet(QUuid::createUuid(), {a, b}), a);
    EXPECT_EQ(SettingsNav::shownSet(std::nullopt, {a, b}), a);
    // With no sets at all there is no first one to fall back on, so the result is empty.
    EXPECT_EQ(SettingsNav::shownSet(QUuid::createUuid(), {}), std::nullopt);
}
