/*
 * Checks two readers of the same kind of release notes. UpdateReleaseNotes::parse picks the
 * sections between two versions and cleans up their text. ReleaseNotesText turns a whole file into
 * a flat list of headings, items and lead lines and leaves the inline marks in place. They differ
 * on purpose in the tests: "* a" is an item for the first and a lead line for the second.
 */
#include "updates/ReleaseNotesText.h"
#include "updates/UpdateReleaseNotes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Has both bullet signs, a date in full-width brackets, one in ASCII brackets and a section with
// no date.
const QString kExample = QStringLiteral("# 改定履歴\n"
                                        "## 1.6.4（2025年3月2日）\n"
                                        "- 月表示の改善\n"
                                        "* 検索の高速化\n"
                                        "## 1.6.3 (2025-02-10)\n"
                                        "- 不具合の修正\n"
                                        "## 1.6.2\n"
                                        "- 最初の版\n");

TEST(UpdateReleaseNotes, KeepsTheSectionsBetweenTheTwoVersionsNewestFirst)
{
    const QList<UpdateReleaseNote> expected{
        {QStringLiteral("1.6.4"),
         QStringLiteral("2025年3月2日"),
         {QStringLiteral("月表示の改善"), QStringLiteral("検索の高速化")}},
        {QStringLiteral("1.6.3"), QStringLiteral("2025-02-10"), {QStringLiteral("不具合の修正")}},
    };
    // The lower version is left out and the upper one is kept: from 1.6.2 to 1.6.4 gives 1.6.4 and
    // 1.6.3.
    EXPECT_EQ(UpdateReleaseNotes::parse(kExample, QStringLiteral("1.6.2"), QStringLiteral("1.6.4")), expected);
    // Any line break reads the same.
    QString crlf = kExample;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(UpdateReleaseNotes::parse(crlf, QStringLiteral("1.6.2"), QStringLiteral("1.6.4")), expected);
    QString cr = kExample;
    cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    EXPECT_EQ(UpdateReleaseNotes::parse(cr, QStringLiteral("1.6.2"), QStringLiteral("1.6.4")), expected);
}

TEST(UpdateReleaseNotes, ReadsHeadingsAndItemsStrictly)
{
    // Headings that are refused here are the lettered "v1.9", the one with three signs, the one
    // with no space and the one in full-width digits. Items under a refused heading are dropped
    // and do not join the section before it, which is why "1.7." holds only "a". "2.0" is a proper
    // heading but lies above the upper limit of 1.9.
    const QString text = QStringLiteral("- before any section\n"
                                        "## v1.9\n- after a lettered heading\n"
                                        "### 1.9\n##1.9\n"
                                        "## 1.8 - 2025-01-01\n  - indented **bold** `code`\n-no space\n_under_ *one*\n"
                                        "## 1.7.（open bracket\n- a\n"
                                        "## １.９\n- full-width\n"
                                        "## 1.7\n- second 1.7\n"
                                        "## 2.0\n- too new\n"
                                        "\u3000## 1.6.5\t\n- trimmed\n");
    const QList<UpdateReleaseNote> got = UpdateReleaseNotes::parse(text, QStringLiteral("1.6"), QStringLiteral("1.9"));
    // "1.8" has no date because its date is not in brackets, while an opening bracket alone is
    // enough for "1.7.". A section numbered 1.7 is still listed after "1.7.", in the order of the
    // text.
    const QList<UpdateReleaseNote> expected{
        {QStringLiteral("1.8"), QString(), {QStringLiteral("indented bold code")}},
        {QStringLiteral("1.7."), QStringLiteral("open bracket"), {QStringLiteral("a")}},
        {QStringLiteral("1.7"), QString(), {QStringLiteral("second 1.7")}},
        {QStringLiteral("1.6.5"), QString(), {QStringLiteral("trimmed")}},
    };
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(UpdateReleaseNotes::parse(QString(), QStringLiteral("1"), QStringLiteral("2")).isEmpty());
}

TEST(ReleaseNotesText, ReadsTheHelpMenusSubsetOfMarkdown)
{
    using K = NoteLine::Kind;
    // The "# T" title, blank lines, "> " quotes and comments give no line. Text after a closing
    // "-->" goes too, so "gone" and "closed" are both missing below. A heading with nothing after
    // "## " is kept with empty text.
    const QString text = QStringLiteral("# T\r\n\r\n## 1.0\r\n- a\r\n##x\r\n### three\r\n  - a\r\n* a\r\n"
                                        "<!-- one line --> gone\r\n<!-- open\rstill\n--> closed\n"
                                        "> quoted\n>tight\n## \nlead **kept**\n");
    const QList<NoteLine> expected{
        {K::Heading, QStringLiteral("1.0")},
        {K::Item, QStringLiteral("a")},
        {K::Lead, QStringLiteral("##x")},
        {K::Lead, QStringLiteral("### three")},
        {K::Lead, QStringLiteral("  - a")},
        {K::Lead, QStringLiteral("* a")},
        {K::Lead, QStringLiteral(">tight")},
        {K::Heading, QString()},
        {K::Lead, QStringLiteral("lead **kept**")},
    };
    EXPECT_EQ(ReleaseNotesText::parse(text), expected);
}

TEST(ReleaseNotesText, LoadsTheBundledFileOrSaysItCannot)
{
    const QList<NoteLine> bundled = ReleaseNotesText::load(ReleaseNotesText::bundledPath());
    ASSERT_FALSE(bundled.isEmpty());
    // A failed load gives a lone lead line and not an empty list, so a heading is what proves that
    // the file was read.
    EXPECT_TRUE(std::any_of(
        bundled.begin(), bundled.end(), [](const NoteLine& l) { return l.kind == NoteLine::Kind::Heading; }));
    const QList<NoteLine> failed{{NoteLine::Kind::Lead, QStringLiteral("改定履歴を読み込めませんでした。")}};
    EXPECT_EQ(ReleaseNotesText::load(QStringLiteral("/nonexistent/改定履歴.md")), failed);
    QTemporaryDir dir;
    QFile latin1(dir.filePath(QStringLiteral("n.md")));
    ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
    // The byte E9 followed by a line break is not valid UTF-8. The whole file is then refused, and
    // "1.0" is not shown either.
    latin1.write("## 1.0\n- caf\xe9\n");
    // Closed first, so that the buffered bytes are on disk when load() opens the file.
    latin1.close();
    EXPECT_EQ(ReleaseNotesText::load(latin1.fileName()), failed);
}

} // namespace
