#include "MonthFixture.h"

#include "kit/widgets/Theme.h"
#include "views/month/widgets/MonthDayPanel.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Renders the crowded grid with the expanded day open near the top and near the bottom, in both appearances.
// With PLENNA_PNG_DIR set the images are written there to be looked at.
class Render : public MonthFixture {
protected:
    void TearDown() override
    {
        Theme::setScheme(Theme::Scheme::Light);
        MonthFixture::TearDown();
    }

    QImage render() const
    {
        m_view->rebuildNow();
        QImage image(m_view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Theme::current().windowBackground);
        QPainter p(&image);
        m_view->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.end();
        const QString dir = qEnvironmentVariable("PLENNA_PNG_DIR");
        if (!dir.isEmpty()) {
            const QString name =
                QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
            image.save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name).arg(m_shot++)));
        }
        return image;
    }

    mutable int m_shot = 0;
};

TEST_F(Render, CrowdedDaysAndTheExpandedDayInBothAppearances)
{
    for (int i = 0; i < 7; ++i) {
        m_source->extra.append(timed(QStringLiteral("打ち合わせ %1").arg(i), 2, 8 + i));
        m_source->extra.append(timed(QStringLiteral("面談 %1").arg(i), 7, 9 + i, 10));
    }
    m_source->extra.append(allDays(QStringLiteral("合宿"), 1, 3));
    m_source->extra.append(allDays(QStringLiteral("研修"), 2, 8));
    for (const Theme::Scheme scheme : {Theme::Scheme::Light, Theme::Scheme::Dark}) {
        Theme::setScheme(scheme);
        MonthView& v = show(110);
        model().setPrefs([](Prefs& p) { p.showWeekNumbers = true; });
        for (const Instant day : {model().calendar().date(2026, 9, 2), model().calendar().date(2026, 10, 7)}) {
            model().selectDay(day);
            v.setExpandedDay(day);
            ASSERT_NE(v.panel(), nullptr);
            const QRect panel = v.panel()->geometry().translated(v.gridArea()->pos());
            const QImage image = render();
            // The panel hides what lies below it: the middle of its left border is the accent, not the ground.
            const QColor border = image.pixelColor(panel.left(), panel.center().y());
            EXPECT_NE(border, Theme::current().windowBackground);
            EXPECT_GT(border.blue(), border.red());
        }
    }
}

} // namespace
