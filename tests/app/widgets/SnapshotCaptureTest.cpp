// The capture and the scene in-process: what the dump prints and which view a run renders.
#include "app/SnapshotCapture.h"
#include "app/SnapshotScene.h"
#include "core/DateText.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "shell/widgets/MainWindow.h"
#include "support/ZoneGuard.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fixture with an AppModel on demo data and a main window that starts hidden. Members are built in
// the order they are declared and destroyed in reverse, and both the zone and the preferences
// depend on that order.
class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Day texts are cached per zone; start from this test's zone.
        DateText::reset();
        m_model = std::make_unique<AppModel>(
            m_demo,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        // The view tests tell the window's content from the window itself by pointer, so there has
        // to be a central widget that is distinct from m_window. The window takes ownership of it.
        m_window.setCentralWidget(new QWidget);
    }

    // Builds a new dump on each call, so it reflects the model and window as they are at that
    // moment. The first line with the prefix wins; without a match the result is a null string,
    // which makes the callers' contains() and endsWith() checks fail instead of crashing.
    QString line(const QString& prefix, const SnapshotCapture::Env& env = {})
    {
        for (const QString& l : SnapshotCapture::dumpLines(*m_model, m_window, env)) {
            if (l.startsWith(prefix))
                return l;
        }
        return {};
    }

    // Stays the first member: the zone is then set before the demo source and the model exist, and
    // restored after they are gone.
    ZoneGuard m_zone{"Asia/Tokyo"};
    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    // The model receives a plain pointer to this store, so it must be declared before m_model in
    // order to outlive it.
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    MainWindow m_window;
};

// Scripts read the day as month and day also for a day in another year than the clock's.
TEST(SnapshotScene, TheWaitBeforeTheCaptureIsBounded)
{
    // A null value leaves the variable unset. Unset, "nan" and "soon" all fall back to 1 second, a
    // negative wait becomes 0, and 1e9 is cut to 300.
    const struct {
        const char* value;
        double seconds;
    } cases[] = {{nullptr, 1.0}, {"2.5", 2.5}, {"-3", 0.0}, {"nan", 1.0}, {"soon", 1.0}, {"1e9", 300.0}};
    for (const auto& c : cases) {
        SnapshotScene::Env env;
        if (c.value)
            env.insert(QStringLiteral("PLENNA_DELAY"), QString::fromLatin1(c.value));
        EXPECT_DOUBLE_EQ(SnapshotScene::delaySeconds(env), c.seconds) << (c.value ? c.value : "unset");
    }
}

TEST_F(Capture, DayLabelsAreMonthAndDayInAnyYear)
{
    // 5 January 2027 is a Tuesday, hence 01/05（火）. The expected text includes the field name and
    // the space after the label, so a year put before or after the day would fail the match.
    m_model->setSelectedDay(m_model->calendar().date(2027, 1, 5));
    EXPECT_TRUE(line(QStringLiteral("state: ")).contains(QStringLiteral(" selectedDay=01/05（火） ")))
        << line(QStringLiteral("state: ")).toStdString();
}

TEST_F(Capture, ScriptChoosesTheViewToRender)
{
    QWidget* const content = m_window.centralWidget();
    QWidget* const whole = &m_window;
    struct Case {
        SnapshotCapture::Env env;
        QWidget* view;
    };
    // Each row pairs a script's variables with the widget that must be rendered. PLENNA_FRAME
    // turns the content into the whole window when no sheet is named, or when the sheet is "new"
    // and PLENNA_CAPTURE is "window". With "notices" the same two variables still give the
    // content. A null view means that no substitute window may be offered.
    const Case cases[] = {
        {{}, content},
        {{{QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}}, whole},
        {{{QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("window")},
          {QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}},
         whole},
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")},
          {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("window")},
          {QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}},
         whole},
        // Without the sheet or popover asked for, the calendar window's content, never its frame.
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")},
          {QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}},
         content},
        {{{QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("popover")},
          {QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}},
         content},
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("notices")},
          {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("window")},
          {QStringLiteral("PLENNA_FRAME"), QStringLiteral("1")}},
         content},
        // Windows the app has not made: nothing to render.
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("settings")}}, nullptr},
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("settings:general")},
          {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("sheet")}},
         nullptr},
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("shortcuts")}}, nullptr},
        {{{QStringLiteral("PLENNA_SHEET"), QStringLiteral("mini")}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringList(c.env.keys()).join(u' ').toStdString() + " " +
                     QStringList(c.env.values()).join(u' ').toStdString());
        EXPECT_EQ(SnapshotCapture::chooseView(m_window, c.env), c.view);
    }
}

TEST_F(Capture, AnAttachedSheetIsCapturedUnlessTheWindowIsAskedFor)
{
    m_window.show();
    // Parented to the window but living on the stack: it goes at the end of the test, before the
    // fixture's window, and so is not deleted a second time by its parent.
    QDialog sheet(&m_window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    // Three requests against the same open sheet: naming it picks the dialog, adding
    // PLENNA_CAPTURE=window goes back to the content, and an empty script gets the content
    // although the sheet is still showing.
    EXPECT_EQ(SnapshotCapture::chooseView(m_window, {{QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")}}), &sheet);
    EXPECT_EQ(SnapshotCapture::chooseView(m_window,
                                          {{QStringLiteral("PLENNA_SHEET"), QStringLiteral("new")},
                                           {QStringLiteral("PLENNA_CAPTURE"), QStringLiteral("window")}}),
              m_window.centralWidget());
    EXPECT_EQ(SnapshotCapture::chooseView(m_window, {}), m_window.centralWidget());
}

// A run whose window is missing must not report a capture of another window.
TEST_F(Capture, MissingWindowFailsTheRun)
{
    m_window.resize(MainWindow::kWidth, MainWindow::kHeight);
    // The main window is visible, so a fallback to it would have something to render. The status
    // of 1, the exact message and the absent PNG together rule that out.
    m_window.show();
    const QString png = m_dir.filePath(QStringLiteral("s.png"));
    QString text;
    QTextStream out(&text);
    const int status = SnapshotCapture::run(
        *m_model,
        m_window,
        {{QStringLiteral("PLENNA_SNAPSHOT"), png}, {QStringLiteral("PLENNA_SHEET"), QStringLiteral("shortcuts")}},
        out);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text, QStringLiteral("snapshot failed: no window of that name is open\n"));
    EXPECT_FALSE(QFile::exists(png));
}

// The dump tells whether any of the window can be seen: automation runs keep it far off screen.
TEST_F(Capture, WindowOffEveryScreenIsOccluded)
{
    m_window.resize(MainWindow::kWidth, MainWindow::kHeight);
    struct Case {
        QPoint at;
        const char* occluded;
    };
    // The window is moved before each check, and only its position differs between the two rows,
    // so the change from "true" to "false" comes from the position.
    const Case cases[] = {{QPoint(-8000, -8000), "true"}, {QPoint(0, 0), "false"}};
    for (const Case& c : cases) {
        m_window.move(c.at);
        m_window.show();
        EXPECT_TRUE(line(QStringLiteral("app: "))
                        .endsWith(QStringLiteral(" visible=true occluded=") + QLatin1String(c.occluded)))
            << line(QStringLiteral("app: ")).toStdString();
    }
    // The window still stands at (0, 0), where it just counted as not occluded, so the "true"
    // expected below comes from hiding it.
    m_window.hide();
    EXPECT_TRUE(line(QStringLiteral("app: ")).endsWith(QStringLiteral(" visible=false occluded=true")));
}

// The capture waits for PLENNA_DELAY, also when the delay is too long to count in milliseconds.
TEST_F(Capture, CaptureWaitsForItsDelay)
{
    struct Case {
        const char* delay;
        bool capturedAtOnce;
    };
    // Zero and negative delays are due at once. 1e12 seconds is 1e15 milliseconds, more than 32
    // bits hold, and 1e300 fits no built-in integer; a careless conversion could turn either into
    // a wait that is already over.
    const Case cases[] = {{"0", true}, {"-3", true}, {"5", false}, {"1e12", false}, {"1e300", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        MainWindow window;
        window.setCentralWidget(new QWidget);
        bool captured = false;
        SnapshotScene::runIfRequested(*m_model,
                                      window,
                                      {{QStringLiteral("PLENNA_SNAPSHOT"), QString()},
                                       {QStringLiteral("PLENNA_DELAY"), QString::fromLatin1(c.delay)}},
                                      [&captured] { captured = true; });
        // Handles what is due now and returns without waiting, so a capture five seconds away
        // stays undone and the test doesn't have to sit through the delay.
        QCoreApplication::processEvents();
        EXPECT_EQ(captured, c.capturedAtOnce);
    }
}

// Further selected events come from the loaded events and then from the agenda, each once.
TEST_F(Capture, SelectedLineTakesTheAgendasEventsToo)
{
    const EventInfo& primary = m_model->events().first();
    std::optional<EventInfo> later;
    // Looks for the first timed agenda event whose id is not among the loaded events. Without such
    // an event the test couldn't show that the agenda is consulted, which is why its absence is a
    // fatal failure below.
    for (const AgendaDay& day : m_model->agendaDays()) {
        for (const EventInfo& e : day.timed) {
            const bool loaded = std::any_of(m_model->events().begin(),
                                            m_model->events().end(),
                                            [&](const EventInfo& l) { return l.id() == e.id(); });
            if (!loaded && !later)
                later = e;
        }
    }
    ASSERT_TRUE(later) << "the agenda reaches past the week";
    m_model->setSelectedEventID(primary.id());
    // The primary event is listed again on purpose and after the later one. The expected line
    // still has it once and in front, since the loaded events are searched before the agenda.
    m_model->setExtraSelected({later->id(), primary.id()});
    // Each title is followed by the day of its own event, so the two labels are worked out
    // separately.
    const QString label = DateText::string(later->start, QStringLiteral("MM/dd（E）"));
    const QString primaryLabel = DateText::string(primary.start, QStringLiteral("MM/dd（E）"));
    EXPECT_EQ(line(QStringLiteral("selected: ")),
              QStringLiteral("selected: ") + primary.title + QLatin1Char('@') + primaryLabel + QStringLiteral(" / ") +
                  later->title + QLatin1Char('@') + label);
}

} // namespace
