#include "settings/TaskListChoice.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(TaskListChoice, StoredTitleMatchesByKey)
{
    const QStringList lists{u("仕事"), u("🛒 買い物")};
    EXPECT_EQ(TaskListChoice::shown(std::nullopt, lists), std::nullopt);
    // Emoji and spaces aside, the stored title names the list: the list's own title is shown and offered.
    EXPECT_EQ(TaskListChoice::shown(u("買い物"), lists), u("🛒 買い物"));
    const auto options = TaskListChoice::options(u("買い物"), lists);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[1], (std::pair<QString, QString>{u("🛒 買い物"), u("🛒 買い物")}));
}

TEST(TaskListChoice, MissingTitleIsOfferedLast)
{
    // While the lists are still loading only the stored title is there, marked as not found and shown selected.
    EXPECT_EQ(TaskListChoice::shown(u("家"), {}), u("家"));
    const auto loading = TaskListChoice::options(u("家"), {});
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading[0], (std::pair<QString, QString>{u("家"), u("家（見つからない）")}));
    EXPECT_EQ(TaskListChoice::options(u("家"), {u("仕事")}).last().second, u("家（見つからない）"));
    EXPECT_EQ(TaskListChoice::options(std::nullopt, {u("仕事")}).size(), 1);
}
