/*
 * Checks how a stored default is turned into the one calendar or task list to write to, or into a
 * text saying why that fails. TargetRule::resolve gets the set's default, the global default, a
 * word for the kind of target, a display function and a lookup; table supplies the lookup from a
 * map held in memory. A TargetResult carries either an id or a problem. The later tests cover the
 * keys by which list titles are compared and the English wording of the problem texts.
 */
#include "settings/TargetRule.h"
#include "core/L.h"

#include <QTranslator>

#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString kCalendar = QStringLiteral("カレンダー");

TargetRule::Matches table(const QMap<QString, QList<TargetCandidate>>& byDefault)
{
    // The map is captured by value because the returned function outlives the argument. A default
    // that is not in the map gives an empty list, which resolve reports as not found.
    return [byDefault](const QString& d) { return byDefault.value(d); };
}

TargetCandidate cand(const char* id, bool writable = true)
{
    return {QString::fromLatin1(id), QString::fromLatin1(id), writable};
}

} // namespace

TEST(TargetRule, Resolves)
{
    // A key is the source, the separator 0x1f and the title. A hex escape runs on through every
    // hex digit after it, so a title starting with a digit or a letter from a to f would need its
    // literal split after the escape.
    const auto matches = table({
        {QStringLiteral("acc\x1f仕事"), {cand("w1")}},
        {QStringLiteral("acc\x1f祝日"), {cand("ro", false)}},
        {QStringLiteral("acc\x1f家族"), {cand("a"), cand("b"), cand("c", false)}},
    });
    // Turns "acc", separator, "旅行" into "旅行（acc）". With value(), a default without a separator
    // gives an empty part instead of an index out of range.
    const auto display = [](const QString& d) -> QString {
        const QStringList parts = d.split(QChar(0x1f));
        return parts.value(1) + QStringLiteral("（") + parts.value(0) + QStringLiteral("）");
    };
    struct Case {
        const char* name;
        std::optional<QString> set;
        std::optional<QString> global;
        TargetResult expected;
    };
    // The number of matches decides: none is not found, one is taken if it is writable, more than
    // one is refused. Read-only matches count too, which is why two writable calendars and one
    // read-only calendar are reported as 3.
    const Case cases[] = {
        {"set default", QStringLiteral("acc\x1f仕事"), std::nullopt, TargetResult::ok(QStringLiteral("w1"))},
        {"global default", std::nullopt, QStringLiteral("acc\x1f仕事"), TargetResult::ok(QStringLiteral("w1"))},
        // The set's default wins even when it is missing here and the global one would do.
        {"set default missing",
         QStringLiteral("acc\x1f旅行"),
         QStringLiteral("acc\x1f仕事"),
         TargetResult::problem(
             QStringLiteral("デフォルトのカレンダー「旅行（acc）」がこのコンピュータで見つかりません"))},
        {"none",
         std::nullopt,
         std::nullopt,
         TargetResult::problem(
             QStringLiteral("デフォルトのカレンダーが決まっていません（左下の「設定」から選択してください）"))},
        {"read-only",
         std::nullopt,
         QStringLiteral("acc\x1f祝日"),
         TargetResult::problem(QStringLiteral("デフォルトのカレンダー「祝日（acc）」は書き込めません"))},
        {"several",
         QStringLiteral("acc\x1f家族"),
         std::nullopt,
         TargetResult::problem(QStringLiteral("「家族（acc）」というカレンダーが3つあり、どれにするか決められません"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TargetRule::resolve(c.set, c.global, kCalendar, display, matches), c.expected);
    }
}

TEST(TargetRule, WithoutDisplayTheDefaultNamesItself)
{
    // With an empty display function the stored default goes into the text as it is, and the kind
    // word replaces "カレンダー" in the sentence.
    const TargetResult r =
        TargetRule::resolve(QStringLiteral("買い物"), std::nullopt, QStringLiteral("タスクのリスト"), {}, table({}));
    EXPECT_EQ(r.problem(), QStringLiteral("デフォルトのタスクのリスト「買い物」がこのコンピュータで見つかりません"));
    EXPECT_FALSE(r.id());
}

TEST(TargetRule, ResultAccessors)
{
    const TargetResult ok = TargetResult::ok(QStringLiteral("x"));
    EXPECT_EQ(ok.id(), QStringLiteral("x"));
    EXPECT_FALSE(ok.problem());
    // Both hold the text "x", so equality has to compare which kind of result it is as well as the
    // text.
    EXPECT_NE(ok, TargetResult::problem(QStringLiteral("x")));
    EXPECT_NE(ok, TargetResult::ok(QStringLiteral("y")));
}

TEST(TargetRule, ListKey)
{
    struct Case {
        QString title;
        QString key;
    };
    // White space goes wherever it stands, also between characters: "#1 ©®*" becomes "#1©®*".
    // Digits, # and * have the Unicode emoji property too, so a filter on that property alone
    // would eat them. ⌛ is U+231B, below the limit, and stays.
    const Case cases[] = {
        {QStringLiteral("🛒 買い物"), QStringLiteral("買い物")},
        {QStringLiteral("買い物"), QStringLiteral("買い物")},
        {QStringLiteral("\u3000買い物\n"), QStringLiteral("買い物")},
        {QStringLiteral("Work ✅"), QStringLiteral("Work")},
        // Emoji sequences: joiner, variation selector, skin tone and flags all go.
        {QStringLiteral("👩\u200D💻仕事"), QStringLiteral("仕事")},
        {QStringLiteral("❤\uFE0F家族"), QStringLiteral("家族")},
        {QStringLiteral("👍🏽OK"), QStringLiteral("OK")},
        {QStringLiteral("🇯🇵旅行"), QStringLiteral("旅行")},
        // Emoji-property scalars up to U+238C stay.
        {QStringLiteral("#1 ©®*"), QStringLiteral("#1©®*")},
        {QStringLiteral("⌛期限"), QStringLiteral("期限")},
        // Case and width stay.
        {QStringLiteral("Ｗｏｒｋ"), QStringLiteral("Ｗｏｒｋ")},
        {QStringLiteral("🎉 \u3000✨"), QString()},
        {QString(), QString()},
        // Canonically equivalent texts give one key.
        {QStringLiteral("か\u3099いもの"), QStringLiteral("がいもの")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(TargetRule::listKey(c.title), c.key);
    }
    EXPECT_NE(TargetRule::listKey(QStringLiteral("work")), TargetRule::listKey(QStringLiteral("Work")));
    // The two words are read alike but spelled differently, and keys compare spelling only.
    EXPECT_NE(TargetRule::listKey(QStringLiteral("かいもの")), TargetRule::listKey(QStringLiteral("買物")));
    // Titles made up of emoji and spaces alone all shrink to the empty key, so they count as equal
    // to one another.
    EXPECT_EQ(TargetRule::listKey(QStringLiteral("🎉")), TargetRule::listKey(QStringLiteral(" ✨ ")));
}

TEST(TargetRule, ProblemTextsReadInEnglish)
{
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    const QString kind = QStringLiteral("calendar");
    const QString name = QStringLiteral("Family");
    struct Case {
        QString key;
        QStringList args;
        QString english;
    };
    // The arguments fill the placeholders in the order of the Japanese text. In the last case that
    // is name, kind, count, while the English sentence needs the count first and the name last.
    const Case cases[] = {
        {QStringLiteral("デフォルトの%@が決まっていません（左下の「設定」から選択してください）"),
         {kind},
         QStringLiteral("No default calendar is set (choose one under “Settings” at the bottom left)")},
        {QStringLiteral("デフォルトの%@「%@」は書き込めません"),
         {kind, name},
         QStringLiteral("The default calendar “Family” cannot be written to")},
        {QStringLiteral("デフォルトの%@「%@」がこのコンピュータで見つかりません"),
         {kind, name},
         QStringLiteral("The default calendar “Family” was not found on this computer")},
        {QStringLiteral("「%@」という%@が%@つあり、どれにするか決められません"),
         {name, kind, QStringLiteral("3")},
         QStringLiteral("There are 3 calendars named “Family”, so none can be chosen")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(translate(en, c.key), c.args), c.english);
    // The translators belong to this test. The loop uses EXPECT and not ASSERT, so a wrong text
    // does not skip this line.
    qDeleteAll(en);
}
