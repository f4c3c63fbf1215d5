// The capture and the scene in-process: what the dump prints and which view a run renders.
#include "app/SnapshotCapture.h"
#include "app/MainWindow.h"
#include "app/SnapshotScene.h"
#include "model/AppModel.h"
#include "model/DemoSource.h"
#include "store/JsonPrefsStore.h"
#include "support/ZoneGuard.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_window.setCentralWidget(new QWidget);
    }

    QString line(const QString& prefix, const SnapshotCapture::Env& env = {})
    {
        for (const QString& l : SnapshotCapture::dumpLines(*m_model, m_window, env)) {
            if (l.startsWith(prefix))
                return l;
        }
        return {};
    }

    ZoneGuard m_zone{"Asia/Tokyo"};
    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    MainWindow m_window;
};

// Scripts read the day as month and day also for a day in another year than the clock's.
TEST_F(Capture, DayLabelsAreMonthAndDayInAnyYear)
{
    m_model->setSelectedDay(m_model->calendar().date(2027, 1, 5));
    EXPECT_TRUE(line(QStringLiteral("state: ")).contains(QStringLiteral(" selectedDay=01/05（火） ")))
        << line(QStringLiteral("state: ")).toStdString();
}

} // namespace
