/*
 * Covers the parts behind the standard menus that work without a window: which help addresses stay
 * in the app, what a problem report says and how it is encoded, and which entries the menus
 * contain. The menu tests grow one Config step by step and compare whole lists of titles, so a
 * stray separator or a changed order fails as clearly as a missing entry.
 */
#include "updates/HelpLinks.h"
#include "updates/MenuSpec.h"
#include "updates/ProblemReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

QUrl u(const char* text)
{
    return QUrl(QString::fromUtf8(text));
}

TEST(HelpLinks, MarksTheInAppAddressAndCleansTheBrowsersOne)
{
    EXPECT_EQ(HelpLinks::withAppMarker(u("https://h/help?x=1")), u("https://h/help?x=1&app=1"));
    EXPECT_EQ(HelpLinks::withAppMarker(u("https://h/help")), u("https://h/help?app=1"));
    // An `app` value that is already there is kept, even 0, and no second one is added.
    EXPECT_EQ(HelpLinks::withAppMarker(u("https://h/help?app=0")), u("https://h/help?app=0"));
    EXPECT_EQ(HelpLinks::forBrowser(u("https://h/help?x=1&app=1")), u("https://h/help?x=1"));
    // Compared as text, so that a bare "?" left behind by removing the only parameter would show.
    EXPECT_EQ(HelpLinks::forBrowser(u("https://h/help?app=1")).toString(), QStringLiteral("https://h/help"));
    EXPECT_EQ(HelpLinks::forBrowser(u("https://h/help?app=1#part")).toString(), QStringLiteral("https://h/help#part"));
    EXPECT_EQ(HelpLinks::forBrowser(u("https://h/help")), u("https://h/help"));
}

TEST(HelpLinks, KeepsTheReaderInsideTheHelp)
{
    using D = HelpLinks::Decision;
    // The help's area is the folder of this page, /apps/plenna/, and not just the page itself; the
    // query plays no part.
    const QUrl home = u("https://h/apps/plenna/help?app=1");
    struct Case {
        const char* url;
        bool click;
        D decision;
    };
    // For an address outside that area the click decides: a clicked link goes to the browser,
    // while a load nobody clicked is cancelled. The scheme counts too, so the http form of the
    // home page is outside. The standardmenus-open address asks for the home page in the browser.
    const Case cases[] = {
        {"https://h/apps/plenna/help", true, D::Allow},
        {"https://h/apps/plenna/other.html", true, D::Allow}, // beside the help folder
        {"https://h/apps/plenna/help/page.html", false, D::Allow},
        {"https://h/apps/other/x", true, D::OpenInBrowser},
        {"http://h/apps/plenna/help", true, D::OpenInBrowser},
        {"https://elsewhere/apps/plenna/help", false, D::Cancel},
        {"standardmenus-open:open", true, D::OpenHomeInBrowser},
        {"about:blank", false, D::Allow},
        {"", true, D::Cancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpLinks::decide(home, u(c.url), c.click), c.decision) << c.url;

    // With a local home page any other local file is allowed, even one outside its folder, while
    // web links still go to the browser.
    const QUrl fileHome = QUrl::fromLocalFile(QStringLiteral("/usr/share/plenna/help/index.html"));
    EXPECT_EQ(HelpLinks::decide(fileHome, QUrl::fromLocalFile(QStringLiteral("/any/where.html")), true), D::Allow);
    EXPECT_EQ(HelpLinks::decide(fileHome, u("https://h/x"), true), D::OpenInBrowser);
    // A home page at the root of a host takes in the whole host.
    EXPECT_TRUE(HelpLinks::isInside(u("https://h/"), u("https://h/anything")));
}

TEST(HelpLinks, FindsABundledPageByItsComposedName)
{
    QTemporaryDir dir;
    const QString composed = QStringLiteral("ガイド"); // with the voiced mark built in
    // Form D splits the voiced marks off, so the 3 characters become 5. The name looks the same
    // but no longer compares equal.
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    for (const QString& name : {composed, QStringLiteral("a%20b")}) {
        QFile f(QDir(dir.path()).filePath(name + QStringLiteral(".html")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The page is asked for by the split name and the path comes back with the name as it was
    // written to disk.
    EXPECT_EQ(HelpLinks::findBundledPage(dir.path(), decomposed), dir.filePath(composed + QStringLiteral(".html")));
    // A file whose name really contains "%20" is found by the name with a space.
    EXPECT_EQ(HelpLinks::findBundledPage(dir.path(), QStringLiteral("a b")),
              dir.filePath(QStringLiteral("a%20b.html")));
    EXPECT_FALSE(HelpLinks::findBundledPage(dir.path(), QStringLiteral("missing")));
}

TEST(ProblemReport, WritesTheTextAndHandsItOverEncoded)
{
    const QString env = ProblemReport::environmentText(QStringLiteral("Plenna"),
                                                       QStringLiteral("1.6.3"),
                                                       QStringLiteral("Debian 12, Linux 6.1.0"),
                                                       QStringLiteral("?"));
    // The unknown machine name "?" is printed as given, and the two empty lines under the first
    // heading leave room for the user's words.
    EXPECT_EQ(ProblemReport::text(env),
              QStringLiteral("起きたこと・手順:\n\n\nお使いの環境:\nアプリ: Plenna 1.6.3\n"
                             "OS: Debian 12, Linux 6.1.0\nMachine: ?\n"));

    // Holds the characters that would change a query if left bare: plus, space, ampersand, equals
    // sign, line break and non-ASCII letters.
    const QString body = QStringLiteral("a+b c&d=e\n日本");
    const QUrl web = ProblemReport::webAddress(u("https://h/contact/?type=bug&x=1"), body);
    const QByteArray encoded = web.toEncoded();
    // The parameters already in the address stay in front. The plus has to become %2B, because
    // many form readers take a bare plus for a space.
    EXPECT_TRUE(encoded.startsWith("https://h/contact/?type=bug&x=1&body=a%2Bb%20c%26d%3De%0A")) << encoded.constData();
    const QUrlQuery query(web);
    // The three are type, x and body; a bare "&" in the body would have split off a fourth, "d".
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 3);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    EXPECT_EQ(QUrlQuery(ProblemReport::webAddress(u("https://h/form"), body)).queryItems().size(), 1);

    const QUrl mail = ProblemReport::mailAddress(QStringLiteral("bugs@h.example"), QStringLiteral("Plenna"), body);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("bugs@h.example"));
    const QUrlQuery mq(mail);
    EXPECT_EQ(mq.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Plennaの不具合の報告"));
    EXPECT_EQ(mq.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    EXPECT_FALSE(ProblemReport::machineName().isEmpty());
}

// Flattens a menu into one list for comparison. Separators become "-" and extra entries become
// "extra", so neither depends on a title.
QStringList titles(const QList<MenuSpec::Entry>& entries)
{
    QStringList out;
    for (const MenuSpec::Entry& e : entries)
        out << (e.isSeparator()                         ? QStringLiteral("-")
                : e.command == MenuSpec::Command::Extra ? QStringLiteral("extra")
                                                        : e.title);
    return out;
}

TEST(MenuSpec, BuildsTheApplicationAndHelpMenus)
{
    StandardMenus::Config config;
    config.appName = QStringLiteral("Plenna");
    EXPECT_EQ(titles(MenuSpec::appMenu(config)),
              (QStringList{QStringLiteral("Plennaについて"), QStringLiteral("-"), QStringLiteral("Plennaを終了")}));
    // Asking for 1 extra entry also brings one separator, so that the extra stands in a group of
    // its own.
    EXPECT_EQ(titles(MenuSpec::appMenu(config, 1)),
              (QStringList{QStringLiteral("Plennaについて"),
                           QStringLiteral("-"),
                           QStringLiteral("extra"),
                           QStringLiteral("-"),
                           QStringLiteral("Plennaを終了")}));
    EXPECT_EQ(titles(MenuSpec::helpMenu(config)), QStringList{QStringLiteral("改定履歴")});
    EXPECT_EQ(titles(MenuSpec::helpMenu(config, 1)),
              (QStringList{QStringLiteral("改定履歴"), QStringLiteral("-"), QStringLiteral("extra")}));

    // Empty callbacks are enough: an entry appears as soon as its function is set, and neither is
    // called here.
    config.checkForUpdates = [] {};
    config.showSettings = [] {};
    const QList<MenuSpec::Entry> app = MenuSpec::appMenu(config);
    EXPECT_EQ(titles(app),
              (QStringList{QStringLiteral("Plennaについて"),
                           QStringLiteral("アップデートを確認…"),
                           QStringLiteral("-"),
                           QStringLiteral("設定…"),
                           QStringLiteral("-"),
                           QStringLiteral("Plennaを終了")}));
    // Index 3 is the settings entry, after about, the update check and a separator.
    EXPECT_EQ(app.at(3).key, QStringLiteral("Ctrl+,"));
    EXPECT_EQ(app.last().key, QStringLiteral("Ctrl+Q"));

    config.website = u("https://h/");
    EXPECT_EQ(titles(MenuSpec::helpMenu(config)),
              (QStringList{QStringLiteral("改定履歴"), QStringLiteral("-"), QStringLiteral("Plennaのウェブサイト")}));
    config.help = StandardMenus::Help::web(u("https://h/help/"));
    config.report = StandardMenus::Report::web(u("https://h/contact/"));
    // With everything set there are four groups: help, release notes, report with website, and
    // extras. Groups without entries left no separator behind in the smaller menus above.
    const QList<MenuSpec::Entry> help = MenuSpec::helpMenu(config, 1);
    EXPECT_EQ(titles(help),
              (QStringList{QStringLiteral("Plennaヘルプ"),
                           QStringLiteral("-"),
                           QStringLiteral("改定履歴"),
                           QStringLiteral("-"),
                           QStringLiteral("不具合を報告"),
                           QStringLiteral("Plennaのウェブサイト"),
                           QStringLiteral("-"),
                           QStringLiteral("extra")}));
    EXPECT_EQ(help.first().key, QStringLiteral("Ctrl+?"));
    EXPECT_EQ(MenuSpec::helpMenuTitle(), QStringLiteral("ヘルプ"));
}

} // namespace
