// Runs the built app with a template's editor popover open over the settings window's events tab.
#include "support/AppOutput.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TemplateScene, EditorPopoverOpensOverTheEventsTab)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("template.png"));
    const AppOutput r = AppOutput::run(dir,
                                       {{QStringLiteral("PLENNA_SNAPSHOT"), png},
                                        {QStringLiteral("PLENNA_TEMPLATE"), QStringLiteral("窓口相談")},
                                        {QStringLiteral("PLENNA_SHEET"), QStringLiteral("settings:events")},
                                        {QStringLiteral("PLENNA_TEMPLATE_EDIT"), QStringLiteral("窓口相談")},
                                        {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("popover")}});
    ASSERT_EQ(r.exitCode, 0) << r.text.toStdString();
    // Nothing is changed yet, so the form cannot be saved.
    EXPECT_TRUE(r.has(QStringLiteral("templateEditor: title=窓口相談 save=disabled"))) << r.text.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The popover alone, not the whole settings window.
    EXPECT_LT(image.width(), 600);
}
