// Texts that many events repeat are held once, in no more room than they need, and the pool stays bounded.

#include "events/eds/TextPool.h"

#include <gtest/gtest.h>

using Eds::TextPool;

TEST(TextPool, EqualTextsShareOneTightCopyUpToTheBounds)
{
    TextPool pool;
    const QString first = pool.shared(QString::fromUtf8("定例会議 @本社"));
    const QString again = pool.shared(QString::fromUtf8("定例会議 @本社"));
    EXPECT_EQ(first.constData(), again.constData());
    EXPECT_EQ(first.capacity(), first.size()) << "read from UTF-8 it had room for every byte";

    // Fresh copies each time, as a read from a component gives.
    const auto longText = [] { return QString(TextPool::kMaxLength + 1, QLatin1Char('x')); };
    EXPECT_NE(pool.shared(longText()).constData(), pool.shared(longText()).constData());
    EXPECT_EQ(pool.shared(QString()), QString());
    EXPECT_EQ(pool.size(), 1);

    for (int i = 0; pool.size() < TextPool::kMaxTexts; ++i)
        pool.shared(QString::number(i));
    EXPECT_EQ(pool.shared(QString::fromUtf8("full")), QStringLiteral("full"));
    EXPECT_NE(pool.shared(QString::fromUtf8("full")).constData(), pool.shared(QString::fromUtf8("full")).constData());
    EXPECT_EQ(pool.shared(QString::fromUtf8("定例会議 @本社")).constData(), first.constData());
}
