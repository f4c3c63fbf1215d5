/*
 * Follows the update window from the checks that open it to its texts, buttons, keys and rendered
 * image. A local server supplies the feeds, and the checks answer later, so the tests run the
 * event loop until a current window appears or the time is up. The current window, the records,
 * the environment, the message handler and the override hooks are shared by the whole process: the
 * fixture takes care of the first two, and a test that changes one of the others puts it back. A
 * closed window goes away only when deferred deletions are delivered, so tests deliver them by
 * hand before they look again.
 */
#include "updates/widgets/UpdateWindow.h"
#include "../FeedServer.h"
#include "../WaitFor.h"
#include "updates/UpdateModel.h"
#include "updates/UpdatePrompt.h"
#include "updates/UpdateRecords.h"
#include "updates/widgets/UpdateButton.h"
#include "updates/widgets/UpdateCheck.h"
#include "updates/widgets/UpdateProgressBar.h"
#include "updates/widgets/UpdateView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kApp = QStringLiteral("Plenna");
// The version taken as running: the feeds below offer 1.7 as newer and 1.6.3 as the same.
const QString kCurrent = QStringLiteral("1.6.3");

// Collects label texts first and button texts after them, leaving out empty labels. Callers only
// ask whether a text is contained, so the order carries no meaning.
QStringList texts(QWidget* root)
{
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out << l->text();
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        out << b->text();
    return out;
}

// Gives each test its own empty records and leaves no window behind. The framework builds a new
// fixture for each test, so a version skipped in one test can't silence a check in the next.
class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    void TearDown() override
    {
        if (UpdateWindow* w = UpdateWindow::current())
            w->close();
        qunsetenv("XDG_CONFIG_HOME");
        // deleteLater takes effect only when an event loop delivers it, and no loop runs between
        // tests. Without this line a closed window could live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lives as long as the fixture, so the directory is still there while TearDown closes the
    // window.
    QTemporaryDir m_config;
};

TEST_F(UpdateWindowTest, TheOfferSaysWhatTheUpdateBrings)
{
    // Newest first. With more than one note the subtitle names the last of them, 1.6.4, as the
    // version from which changes are included.
    const QList<UpdateReleaseNote> three{
        {QStringLiteral("1.7"), {}, {}}, {QStringLiteral("1.6.5"), {}, {}}, {QStringLiteral("1.6.4"), {}, {}}};
    const QString start = QStringLiteral("Plenna 1.7 があります（お使いのバージョンは 1.6.3 です）。");
    EXPECT_EQ(UpdateView::offerSubtitle(kApp, QStringLiteral("1.7"), kCurrent, true, three),
              start + QStringLiteral("1.6.4 からの変更もまとめて入ります。"));
    // With a single note, or none, there are no further versions to mention and only the first
    // sentence remains.
    EXPECT_EQ(UpdateView::offerSubtitle(kApp, QStringLiteral("1.7"), kCurrent, true, three.mid(0, 1)), start);
    EXPECT_EQ(UpdateView::offerSubtitle(kApp, QStringLiteral("1.7"), kCurrent, true, {}), start);
    // With the flag off, the hint about the download page takes the place of the sentence about
    // included changes, even though three notes are given.
    EXPECT_EQ(UpdateView::offerSubtitle(kApp, QStringLiteral("1.7"), kCurrent, false, three),
              start + QStringLiteral("ダウンロードページからインストールしてください。"));

    // Megabytes are decimal: 3,100,000 / 1,000,000 is 3.1, while dividing by 1024 * 1024 would
    // give about 2.96.
    EXPECT_EQ(UpdateView::size(3'100'000), QStringLiteral("3.1 MB"));
    // The bar keeps a width of 6 at zero progress, so that it stays visible, and a fraction above
    // 1 is held at the full 500.
    EXPECT_EQ(UpdateProgressBar::fillWidth(0, 500), 6);
    EXPECT_EQ(UpdateProgressBar::fillWidth(1.7, 500), 500);
    EXPECT_EQ(UpdateProgressBar::fillWidth(0.5, 500), 250);
    EXPECT_EQ(UpdateProgressBar::percentText(0.56), QStringLiteral("56%"));
}

TEST_F(UpdateWindowTest, EveryPhaseShowsItsTextsAndButtons)
{
    using K = UpdatePhase::Kind;
    // `shown` lists texts that have to be present, and others may appear beside them. `buttons`
    // has to match exactly, in order.
    struct Case {
        UpdatePhase phase;
        QStringList shown;
        QStringList buttons;
    };
    // Without a known total, the download row shows just the amount received, "3.1 MB", with no
    // slash. Installing has no button at all, since nothing can be answered then. The failure row
    // passes markup and expects it back unchanged as the label's text.
    const QList<Case> cases{
        {UpdatePhase::of(K::Offer),
         {QStringLiteral("新しいバージョンのPlennaがあります"),
          QStringLiteral("改定履歴は、ダウンロードページで見られます。")},
         {QStringLiteral("このバージョンをスキップ"),
          QStringLiteral("あとで通知"),
          QStringLiteral("ダウンロードページを開く")}},
        {UpdatePhase::downloading(0.56, 3'100'000, 5'600'000),
         {QStringLiteral("ダウンロード中…"),
          QStringLiteral("Plenna 1.7 をダウンロードしています。"),
          QStringLiteral("3.1 MB / 5.6 MB")},
         {QStringLiteral("キャンセル")}},
        {UpdatePhase::downloading(0, 3'100'000, 0), {QStringLiteral("3.1 MB")}, {QStringLiteral("キャンセル")}},
        {UpdatePhase::of(K::Installing), {QStringLiteral("終わると、Plennaを終了して、もう一度開きます。")}, {}},
        {UpdatePhase::failed(QStringLiteral("H"), QStringLiteral("<b>D</b>")),
         {QStringLiteral("お使いのPlenna 1.6.3 は、そのまま使えます。"),
          QStringLiteral("H"),
          QStringLiteral("<b>D</b>")},
         {QStringLiteral("キャンセル"), QStringLiteral("ダウンロードページを開く")}},
        {UpdatePhase::of(K::UpToDate), {QStringLiteral("Plennaは最新です")}, {QStringLiteral("OK")}},
        {UpdatePhase::of(K::CheckFailed),
         {QStringLiteral("アップデートを確認できませんでした")},
         {QStringLiteral("OK")}},
        {UpdatePhase::of(K::NotPublished),
         {QStringLiteral("Plennaのアップデートは配信されていません")},
         {QStringLiteral("OK")}},
    };
    // The feed has no notes address, which is why the offer points to the download page for the
    // history.
    const UpdateFeed feed{QStringLiteral("1.7"), std::nullopt, QUrl(QStringLiteral("https://h/a.zip")), std::nullopt};
    for (const Case& c : cases) {
        auto* model = new UpdateModel(kApp, kCurrent, feed, std::nullopt, c.phase);
        model->loadNotes();
        // The pointer deletes the window at the end of each pass, so no case sees widgets of the
        // one before.
        std::unique_ptr<UpdateWindow> window(UpdateWindow::makeWindow(model, false));
        const QStringList shown = texts(window.get());
        for (const QString& text : c.shown)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " in " << shown.join(u'|').toStdString();
        QStringList buttons;
        for (const UpdateButton* b : window->findChildren<UpdateButton*>())
            buttons << b->text();
        // The kind is printed as a number, which tells the rows of the table apart when one fails.
        EXPECT_EQ(buttons, c.buttons) << int(c.phase.kind);
        // No copy can replace itself yet: never the automatic-installation switch.
        EXPECT_TRUE(window->findChildren<QCheckBox*>().isEmpty());
        // The width stays the same in each phase, however long the texts are.
        EXPECT_EQ(window->view()->width(), UpdateView::kWidth);
    }
}

TEST_F(UpdateWindowTest, KeysAnswerTheMarkedButtonsAndANewWindowReplacesTheOld)
{
    // There is a page but no zip, so the marked button of the offer opens the page.
    const UpdateFeed feed{QStringLiteral("1.7"), QUrl(QStringLiteral("https://h/page")), std::nullopt, std::nullopt};
    UpdateWindow::show(kApp, kCurrent, feed, std::nullopt, UpdatePhase::of(UpdatePhase::Kind::Offer));
    // A QPointer turns null when its object is deleted, which is how the test sees that a window
    // is really gone and not merely hidden.
    QPointer<UpdateWindow> first = UpdateWindow::current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    std::optional<QUrl> opened;
    // Records the address instead of starting a browser. It has to be set on each new window's
    // model, since the next window comes with a model of its own.
    first->model()->pageOpener = [&](const std::optional<QUrl>& url) { opened = url; };
    // Puts the first window in the middle of a download, so that the next call has to replace a
    // window that is busy.
    first->model()->setPhase(UpdatePhase::downloading(0.2, 1, 5));

    UpdateWindow::show(kApp, kCurrent, feed, std::nullopt, UpdatePhase::of(UpdatePhase::Kind::Offer));
    QPointer<UpdateWindow> second = UpdateWindow::current();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first); // closed and gone, and its download with it

    second->model()->pageOpener = [&](const std::optional<QUrl>& url) { opened = url; };
    // The key goes to the window, not to a button, so the window itself has to find the button
    // that Return stands for. Answering opens the page and closes the window.
    QTest::keyClick(second.data(), Qt::Key_Return);
    EXPECT_EQ(opened, QUrl(QStringLiteral("https://h/page")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    EXPECT_EQ(UpdateWindow::current(), nullptr);

    UpdateWindow::show(kApp, kCurrent, feed, std::nullopt, UpdatePhase::of(UpdatePhase::Kind::Offer));
    QPointer<UpdateWindow> third = UpdateWindow::current();
    QTest::keyClick(third.data(), Qt::Key_Escape); // "あとで通知": closes, records nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(third);
    // Escape must not count as a skip, or this version would stay silent at the next launch.
    EXPECT_TRUE(UpdateRecords::skippedVersion().isEmpty());

    UpdateWindow::show(kApp, kCurrent, feed, std::nullopt, UpdatePhase::of(UpdatePhase::Kind::Installing));
    QPointer<UpdateWindow> installing = UpdateWindow::current();
    QTest::keyClick(installing.data(), Qt::Key_Escape); // no button: the checks run on
    EXPECT_TRUE(installing && installing->isVisible());
}

// Runs a check against `server` and waits for its window (or for `waitMs` to pass without one).
UpdateWindow* awaitWindow(int waitMs = 5'000)
{
    // The result is dropped because the current window already gives the answer: it is null if the
    // time ran out.
    waitFor([] { return UpdateWindow::current() != nullptr; }, waitMs);
    return UpdateWindow::current();
}

TEST_F(UpdateWindowTest, TheChecksReadTheFeedAndChooseThePhase)
{
    FeedServer server;
    // Nothing is registered for /gone/, and the "not published" case below relies on that. /busy/
    // answers with an error status, and /bad/ answers 200 with a version that is a number and so
    // can't be decoded.
    server.serve(QStringLiteral("/new/version.json"), 200, R"({"version":"1.7","url":"https://h/dl"})");
    server.serve(QStringLiteral("/same/version.json"), 200, R"({"version":"1.6.3"})");
    server.serve(QStringLiteral("/busy/version.json"), 503, "");
    server.serve(QStringLiteral("/bad/version.json"), 200, R"({"version":1.7})");
    const auto source = [&](const char* path) { return FeedSource::remote(server.url(QString::fromUtf8(path))); };
    using K = UpdatePhase::Kind;
    // `page` is where the window would send the user. A feed that names no address, or no readable
    // feed, leads to the feed's own directory: /same/version.json gives /same/.
    struct Case {
        const char* path;
        K phase;
        std::optional<QUrl> page;
    };
    const QList<Case> cases{
        {"/new/version.json", K::Offer, QUrl(QStringLiteral("https://h/dl"))},
        {"/same/version.json", K::UpToDate, server.url(QStringLiteral("/same/"))},
        {"/gone/version.json", K::NotPublished, server.url(QStringLiteral("/gone/"))},
        {"/busy/version.json", K::CheckFailed, server.url(QStringLiteral("/busy/"))},
        {"/bad/version.json", K::CheckFailed, server.url(QStringLiteral("/bad/"))},
    };
    for (const Case& c : cases) {
        UpdateCheck::checkNow(kApp, kCurrent, source(c.path));
        UpdateWindow* window = awaitWindow();
        ASSERT_TRUE(window) << c.path;
        EXPECT_EQ(window->model()->phase().kind, c.phase) << c.path;
        EXPECT_EQ(window->model()->pageURL(), c.page) << c.path;
        // The window has to be gone before the next pass. Otherwise awaitWindow would find the old
        // one at once and the test would read the wrong phase.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // At launch only a newer version that is not skipped shows a window.
    for (const char* silent : {"/same/version.json", "/gone/version.json", "/busy/version.json"}) {
        UpdateCheck::checkAtLaunch(kApp, kCurrent, source(silent), 0);
        // Proving that no window comes means waiting the full 400 ms each time, so the wait is
        // kept short.
        EXPECT_EQ(awaitWindow(400), nullptr) << silent;
    }
    // The feed offers 1.7, so the launch check below has to stay silent for the skip alone.
    UpdateRecords::skip(QStringLiteral("1.7"));
    UpdateCheck::checkAtLaunch(kApp, kCurrent, source("/new/version.json"), 0);
    EXPECT_EQ(awaitWindow(400), nullptr);
    UpdateCheck::checkNow(kApp, kCurrent, source("/new/version.json")); // the user's check offers it all the same
    ASSERT_TRUE(awaitWindow());
    EXPECT_EQ(UpdateWindow::current()->model()->phase().kind, K::Offer);
    UpdateWindow::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The skip of 1.7 is still on record and would keep this launch silent; with the variable set,
    // the window comes all the same. The variable is unset right after the call, so it has to be
    // read within the call and not when the feed arrives.
    qputenv("UPDATE_PROMPT_TEST_RESET", "1");
    UpdateCheck::checkAtLaunch(kApp, kCurrent, source("/new/version.json"), 0);
    qunsetenv("UPDATE_PROMPT_TEST_RESET");
    ASSERT_TRUE(awaitWindow());
    EXPECT_EQ(UpdateWindow::current()->model()->feed().version, QStringLiteral("1.7"));
}

TEST_F(UpdateWindowTest, AVersionLearnedElsewhereUsesTheFeedBesideItsPage)
{
    FeedServer server;
    server.serve(QStringLiteral("/rel/version.json"), 200, R"({"version":"1.7","notes":"n.md"})");
    // The feed is looked for next to the page: /rel/page.html leads to /rel/version.json.
    const QUrl page = server.url(QStringLiteral("/rel/page.html"));
    // The version found equals the running one, so there is nothing to offer and the call says so
    // with false.
    EXPECT_FALSE(UpdateCheck::offer(kApp, kCurrent, kCurrent, page));
    // True only promises a window. It appears once the feed has been read, hence the wait.
    EXPECT_TRUE(UpdateCheck::offer(kApp, kCurrent, QStringLiteral("1.7"), page));
    ASSERT_TRUE(awaitWindow());
    // The offer was made with a version and a page only, so a notes address can have come from
    // nowhere but the feed.
    EXPECT_EQ(UpdateWindow::current()->model()->feed().notes, server.url(QStringLiteral("/rel/n.md")));
    UpdateWindow::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The feed names another version: the plain offer, with the page as given.
    EXPECT_TRUE(UpdateCheck::offer(kApp, kCurrent, QStringLiteral("1.8"), page));
    ASSERT_TRUE(awaitWindow());
    // The server still names 1.7, which does not match 1.8. The feed is then left aside as a
    // whole: its notes address must not show up in an offer for another version.
    EXPECT_EQ(UpdateWindow::current()->model()->feed(),
              (UpdateFeed{QStringLiteral("1.8"), page, std::nullopt, std::nullopt}));
    UpdateWindow::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Here, unlike in a check by the user, a skipped version is refused: 1.8 gives false, and 1.9
    // is above it and gives true.
    UpdateRecords::skip(QStringLiteral("1.8"));
    EXPECT_FALSE(UpdateCheck::offer(kApp, kCurrent, QStringLiteral("1.8"), std::nullopt));
    EXPECT_TRUE(UpdateCheck::offer(kApp, kCurrent, QStringLiteral("1.9"), std::nullopt));
    ASSERT_TRUE(UpdateWindow::current()); // at once, without a feed
    EXPECT_FALSE(UpdateWindow::current()->model()->pageURL());
}

TEST_F(UpdateWindowTest, SaysOnceThatAnUpdateIsComplete)
{
    // Makes this copy count as one that can replace itself. The value is shared by the whole
    // process, so it is reset at the end; the phase test above expects windows without the
    // automatic-installation switch.
    UpdatePrompt::canReplaceOverride() = true;
    // A message handler is a plain function pointer, so its lambda can't capture anything and the
    // list has to be static. Being static, it outlives the test and is emptied first.
    static QStringList logs;
    logs.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.startsWith(QStringLiteral("UpdatePrompt: ")))
                logs << m;
        });
    QString alert;
    // A modal box can hold up the code that opened it, so a timer answers it from inside the event
    // loop. It has to be armed before the call that brings up the box, and the box has to be up
    // when the timer fires a second later. The text is copied before accept closes the box.
    const auto closeAlert = [&] {
        QTimer::singleShot(1'000, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                alert = box->informativeText();
                box->accept();
            }
        });
    };

    UpdateCheck::noteLaunchedVersion(); // the first launch: stored, nothing said
    EXPECT_EQ(UpdateRecords::read().value(UpdateRecords::kLastLaunchedVersion).toString(), QStringLiteral("1.6.3"));
    // The condition never holds, so this simply runs the event loop for a second and gives a late
    // message the chance to show up.
    waitFor([] { return false; }, 1'000);
    EXPECT_TRUE(logs.isEmpty());

    QJsonObject records = UpdateRecords::read();
    // Setting the stored version back to 1.6.2 makes the next call look like the first launch
    // after an update to 1.6.3.
    records.insert(UpdateRecords::kLastLaunchedVersion, QStringLiteral("1.6.2"));
    UpdateRecords::write(records);
    closeAlert();
    UpdateCheck::noteLaunchedVersion();
    EXPECT_TRUE(waitFor([&] { return !alert.isEmpty(); }, 5'000));
    EXPECT_EQ(alert, QStringLiteral("Plennaはバージョン 1.6.3 になりました。"));
    // Comparing the whole list checks the wording and also that the message was logged exactly
    // once.
    EXPECT_EQ(logs, QStringList{QStringLiteral("UpdatePrompt: 1.6.2 から 1.6.3 へのアップデートが完了しました")});
    // The handler serves the whole process; left in place, it would go on swallowing the messages
    // of later tests.
    qInstallMessageHandler(previous);
    UpdatePrompt::canReplaceOverride().reset();
}

TEST_F(UpdateWindowTest, ImageModeRendersThePhaseAndLogsThePath)
{
    FeedServer server;
    server.serve(QStringLiteral("/f/version.json"), 200, R"({"version":"1.7","notes":"n.md"})");
    server.serve(QStringLiteral("/f/n.md"), 200, "## 1.7\n- a\n## 1.6.5\n- b\n");
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("u.png"));
    // The path turns image mode on, and the other two variables choose the phase and the
    // appearance. They are set before the check starts, so that it finds them.
    qputenv("UPDATE_PROMPT_SNAPSHOT", path.toUtf8());
    qputenv("UPDATE_PROMPT_SNAPSHOT_PHASE", "downloading");
    qputenv("UPDATE_PROMPT_APPEARANCE", "dark");
    bool finished = false;
    // The hook replaces the call that would end the application, so the test can go on and look at
    // the file. The quitting version is put back below.
    UpdateCheck::snapshotFinished() = [&] { finished = true; };
    static QStringList logs;
    logs.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logs << m; });

    // The last argument, 60'000, is far above the 10'000 ms the test waits, so the test passes
    // only if image mode does not sit out that time.
    UpdateCheck::checkAtLaunch(
        kApp, kCurrent, FeedSource::remote(server.url(QStringLiteral("/f/version.json"))), 60'000);
    EXPECT_TRUE(waitFor([&] { return finished; }, 10'000));
    qInstallMessageHandler(previous);
    // As long as the path is set, later checks in this process would render images instead of
    // opening windows.
    for (const char* name : {"UPDATE_PROMPT_SNAPSHOT", "UPDATE_PROMPT_SNAPSHOT_PHASE", "UPDATE_PROMPT_APPEARANCE"})
        qunsetenv(name);
    UpdateCheck::snapshotFinished() = [] { QCoreApplication::quit(); };

    EXPECT_TRUE(logs.contains(QStringLiteral("UpdatePrompt: 検証用の画像を書きました: ") + path));
    const QImage image(path);
    // An image that is missing or can't be read loads as null, and the size and pixel checks below
    // need a real one.
    ASSERT_FALSE(image.isNull());
    // The picture is exactly as wide as the view, so one unit of the layout is one pixel in the
    // file.
    EXPECT_EQ(image.width(), UpdateView::kWidth);
    // The dark ground fills the corner.
    EXPECT_EQ(image.pixelColor(2, 2), QColor::fromRgb(0x1F2226));
    EXPECT_EQ(UpdateWindow::current(), nullptr); // nothing was shown
}

} // namespace
