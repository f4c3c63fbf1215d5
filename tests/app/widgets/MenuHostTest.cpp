/*
 * Changes the visible calendars of a set in a demo model, then sends real key presses to a
 * settings window that MenuHost has adopted, and checks the result in the model and on the window.
 * The window must be adopted, shown and active before the keys are sent.
 */
#include "app/MenuHost.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// With the settings window in front, Ctrl+Z puts back the last change of a set's calendars.
TEST(MenuHost, TheSettingsWindowUndoesASetChange)
{
    QTemporaryDir dir;
    JsonPrefsStore prefs{QString()};
    AppModel model(
        std::make_shared<DemoSource>(),
        dir.filePath(QStringLiteral("sets.json")),
        [] { return DemoSource::now(); },
        false,
        false,
        &prefs);
    model.start(false);
    model.addSet(QStringLiteral("仕事"), std::nullopt, std::nullopt, {}, std::nullopt);
    // Taken after the set is added, so the undo has to reverse the calendar change alone.
    const QSet<QString> before = model.visibleCalendarIDs();
    model.setCalendars(model.calendars(), false, std::nullopt, QStringLiteral("all"));
    ASSERT_TRUE(model.bulkUndo());
    ASSERT_NE(model.visibleCalendarIDs(), before);

    QWidget main;
    QWidget settings;
    settings.setObjectName(QStringLiteral("settings"));
    MenuHost::adoptWindow(settings, model, &main);
    settings.show();
    QApplication::setActiveWindow(&settings);
    // Qt matches window shortcuts against the active window, so a key sent earlier could miss its
    // action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    QTest::keyClick(&settings, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(model.bulkUndo());
    EXPECT_EQ(model.visibleCalendarIDs(), before);

    QTest::keyClick(&settings, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(settings.isVisible());
}

} // namespace
