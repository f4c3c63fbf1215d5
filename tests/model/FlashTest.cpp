/*
 * Checks how long a result line lives by kind and undo, and that its id makes each newly built
 * line distinct.
 */
#include "model/Flash.h"

#include <gtest/gtest.h>

TEST(Flash, Lifetimes)
{
    struct Case {
        Flash::Kind kind;
        std::optional<QString> undo;
        double seconds;
    };
    // An undo id lengthens a done line from 6 to 10 seconds; an error keeps 12 either way.
    const Case cases[] = {
        {Flash::Kind::Done, std::nullopt, 6},
        {Flash::Kind::Done, QStringLiteral("u1"), 10},
        {Flash::Kind::Error, std::nullopt, 12},
        {Flash::Kind::Error, QStringLiteral("u1"), 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flash(c.kind, QStringLiteral("x"), c.undo).lifetime(), c.seconds);
}

TEST(Flash, EveryLineIsANewLine)
{
    const Flash a(Flash::Kind::Done, QStringLiteral("追加しました"));
    const Flash b(Flash::Kind::Done, QStringLiteral("追加しました"));
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    // Equal text is not enough, because the id takes part in the comparison; only a copy, which
    // keeps the id, is equal.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Flash(a));
}
