/*
 * Checks how text becomes links: one function judges a whole string as a single address, the other
 * collects the links inside free notes. Two tests are tables of inputs and expected results. The
 * last one feeds in very long lines, where a search that starts over at each position would take
 * far too long.
 */
#include "editor/EditorLinks.h"

#include <gtest/gtest.h>

TEST(EditorLinks, OpenableURLTakesWebLinksWithAHostAndMailAddresses)
{
    const struct {
        const char* text;
        const char* link; // nullptr: nothing to open
    } cases[] = {
        {"www.Example.com", "https://www.Example.com"},
        {"WWW.example.com/Path", "https://WWW.example.com/Path"},
        {" https://a.jp/x \n", "https://a.jp/x"},
        {"http://a.jp", "http://a.jp"},
        {"mailto:x", "mailto:x"},
        {"https://", nullptr},
        {"https:///p", nullptr},
        {"ftp://a", nullptr},
        {"file:///x", nullptr},
        {"a b.com", nullptr},
        {"https://a.jp/x y", nullptr},
        {"mailto:", nullptr},
        {"example.com", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = EditorLinks::openableURL(QString::fromUtf8(c.text));
        if (c.link)
            EXPECT_EQ(got, QString::fromUtf8(c.link)) << c.text;
        else
            EXPECT_EQ(got, std::nullopt) << c.text;
    }
}

TEST(EditorLinks, LinksInNotesComeInOrderEachOnce)
{
    const struct {
        const char* notes;
        QStringList links;
    } cases[] = {
        {"", {}},
        {"メモだけ。3.5 時間", {}},
        {"example.com を見てから https://example.com へ",
         {QStringLiteral("http://example.com"), QStringLiteral("https://example.com")}},
        {"https://a.jp/x と https://a.jp/x", {QStringLiteral("https://a.jp/x")}},
        {"資料 https://docs.example.com/a\n控えは www.example.org/b",
         {QStringLiteral("https://docs.example.com/a"), QStringLiteral("https://www.example.org/b")}},
        // Japanese text right after a link ends it; sentence punctuation is not part of it.
        {"詳細はhttps://a.jp/xです。連絡は taro@example.jp まで.",
         {QStringLiteral("https://a.jp/x"), QStringLiteral("mailto:taro@example.jp")}},
        {"(see https://a.jp/x).", {QStringLiteral("https://a.jp/x")}},
        {"ftp://a.jp/x file:///x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorLinks::links(QString::fromUtf8(c.notes)), c.links) << c.notes;
}

TEST(EditorLinks, ALongPastedLineIsReadQuickly)
{
    // A line of any length is searched once, without backtracking blow-ups.
    const QString line = QString(200'000, QLatin1Char('a')) + QStringLiteral(".") + QString(200'000, QLatin1Char('b'));
    EXPECT_LE(EditorLinks::links(line).size(), 1);
    const QString dots = QStringLiteral("a.").repeated(100'000);
    EXPECT_LE(EditorLinks::links(dots).size(), 1);
    // Runs of what a mail address may hold, but no "@": rules, underscores, signs.
    for (const QString& piece :
         {QStringLiteral("_"), QStringLiteral("%"), QStringLiteral("-a"), QStringLiteral("+a-")}) {
        // Each piece fills 600,000 characters, so the three-character one repeats 200,000 times.
        // The address at the end must still be found, so skipping long lines would fail.
        const QString rule = piece.repeated(600'000 / int(piece.size())) + QStringLiteral(" taro@example.jp");
        EXPECT_EQ(EditorLinks::links(rule), QStringList{QStringLiteral("mailto:taro@example.jp")})
            << piece.toStdString();
    }
}
