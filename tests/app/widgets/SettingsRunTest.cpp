// Runs the built app in automation mode with the settings window and the appearance steps, and looks at the PNGs.
#include "support/AppOutput.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsRun : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    AppOutput run(const QMap<QString, QString>& vars) { return AppOutput::run(m_dir, vars); }

    QImage week(const QString& name, const QMap<QString, QString>& more = {})
    {
        QMap<QString, QString> vars = more;
        vars.insert(QStringLiteral("PLENNA_SNAPSHOT"), path(name));
        vars.insert(QStringLiteral("PLENNA_VIEW"), QStringLiteral("week"));
        const AppOutput r = run(vars);
        EXPECT_EQ(r.exitCode, 0) << r.text.toStdString();
        return QImage(path(name));
    }

    QTemporaryDir m_dir;
};

// The share of pixels in `area` that are dark (below the middle grey).
double darkShare(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return static_cast<double>(dark) / (area.width() * area.height());
}

} // namespace

TEST_F(SettingsRun, DarkAppearanceDrawsTheWeekInTheDarkTable)
{
    const QImage light = week(QStringLiteral("light.png"));
    const QImage dark =
        week(QStringLiteral("dark.png"), {{QStringLiteral("PLENNA_APPEARANCE"), QStringLiteral("dark")}});
    ASSERT_FALSE(light.isNull());
    ASSERT_EQ(dark.size(), light.size());
    // The lower right of the week (Saturday and Sunday evenings) holds no event: only the grid's ground.
    const QRect ground(light.width() - 300, light.height() - 200, 200, 150);
    EXPECT_LT(darkShare(light, ground), 0.05);
    EXPECT_GT(darkShare(dark, ground), 0.95);
}

TEST_F(SettingsRun, SecondZoneIsNamedAboveItsColumn)
{
    const QImage plain = week(QStringLiteral("plain.png"));
    const QImage zoned =
        week(QStringLiteral("zone.png"), {{QStringLiteral("PLENNA_ZONE"), QStringLiteral("Asia/Kolkata")}});
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(zoned.size(), plain.size());
    // The heading row of the grid, left of the first day: with the zone its short name appears where there was
    // nothing.
    int changed = 0;
    for (int y = 76; y < 104; ++y) {
        for (int x = 232; x < 290; ++x)
            changed += plain.pixel(x, y) != zoned.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 20);
}

TEST_F(SettingsRun, EveryTabRendersLightAndDark)
{
    for (const char* tab : {"general", "events", "appearance", "notifications", "account"}) {
        for (const char* appearance : {"light", "dark"}) {
            const QString png = path(QStringLiteral("%1-%2.png").arg(QLatin1String(tab), QLatin1String(appearance)));
            const AppOutput r = run({{QStringLiteral("PLENNA_SNAPSHOT"), png},
                                     {QStringLiteral("PLENNA_SHEET"), QStringLiteral("settings:") + QLatin1String(tab)},
                                     {QStringLiteral("PLENNA_APPEARANCE"), QLatin1String(appearance)},
                                     {QStringLiteral("PLENNA_SETTINGS_HEIGHT"), QStringLiteral("760")}});
            ASSERT_EQ(r.exitCode, 0) << tab << ' ' << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(QStringLiteral(" 860x760\n"))) << r.text.toStdString();
            const QImage image(png);
            ASSERT_FALSE(image.isNull());
            const double share = darkShare(image, QRect(0, 100, 860, 600));
            if (QLatin1String(appearance) == QLatin1String("dark"))
                EXPECT_GT(share, 0.8) << tab;
            else
                EXPECT_LT(share, 0.2) << tab;
        }
    }
}
