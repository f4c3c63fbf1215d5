#include "app/EditorScene.h"
#include "editor/widgets/EditorFixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class EditorDump : public EditorFixture {};

// A question open over the sheet is part of what the user sees, so the dump names it with its buttons; with none
// open the editor's line stands alone.
TEST_F(EditorDump, NamesAnOpenDeleteQuestionOnALineOfItsOwn)
{
    EditorSheet* s = edit(QStringLiteral("定例ミーティング"));
    EXPECT_FALSE(EditorScene::dumpLine(m_window).contains(QStringLiteral("editorDialog:")));
    s->deleteButton()->click();
    ASSERT_NE(s->dialog(), nullptr);
    const QStringList lines = EditorScene::dumpLine(m_window).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("editor: open=event title=定例ミーティング")));
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("editorDialog: title=「定例ミーティング」を削除しますか？ buttons=")))
        << lines[1].toStdString();
    for (const char* button : {"この回だけ削除", "これ以降をすべて削除", "キャンセル"})
        EXPECT_TRUE(lines[1].contains(QString::fromUtf8(button))) << button;
    s->dialog()->escapeButton()->click();
    EXPECT_FALSE(EditorScene::dumpLine(m_window).contains(QStringLiteral("editorDialog:")));
}

} // namespace
