/*
 * Exercises the calendar pane's confirmation boxes from the model's side: a test sets a pending
 * delete, bulk delete or shift on the model, and the pane opens a message box that the test reads,
 * presses or dismisses. Clearing the pending value takes the box away, and answering the box
 * clears the value, so the two come and go together. Two further tests need no window: they check
 * the wording of the bulk message and which search texts count as blank.
 */
#include "GridFixture.h"

#include "views/widgets/CalendarView.h"
#include "views/widgets/PaneDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Numbers the events from 1, so titled(3) gives 予定1, 予定2 and 予定3; zero gives an empty list.
QList<EventInfo> titled(int n)
{
    QList<EventInfo> out;
    for (int i = 1; i <= n; ++i) {
        EventInfo e;
        e.eventID = QString::number(i);
        e.title = QStringLiteral("予定%1").arg(i);
        out.append(e);
    }
    return out;
}

TEST(PaneTexts, BulkDeleteListsEightTitlesThenMore)
{
    const QString tail =
        QStringLiteral("。同期しているカレンダー（iCloud・Google など）からも削除されます。繰り返しの予定は、"
                       "選んだ回だけを削除します。削除の直後なら Ctrl+Z で元に戻せます。");
    EXPECT_EQ(PaneDialogs::bulkDeleteMessage(titled(8)),
              QStringLiteral("予定1、予定2、予定3、予定4、予定5、予定6、予定7、予定8") + tail);
    // The ninth title is the first one left out: its place is taken by a space and ほか, however the
    // other eight read.
    EXPECT_EQ(PaneDialogs::bulkDeleteMessage(titled(9)),
              QStringLiteral("予定1、予定2、予定3、予定4、予定5、予定6、予定7、予定8 ほか") + tail);
    EXPECT_EQ(PaneDialogs::bulkDeleteMessage(titled(1)), QStringLiteral("予定1") + tail);
}

TEST(PaneTexts, SearchPanelNeedsMoreThanBlanks)
{
    // U+3000 is the full-width space of Japanese text; it has to count as blank just like a tab or
    // an ASCII space.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t "), QStringLiteral("\u3000 ")})
        EXPECT_FALSE(CalendarView::showsSearchPanel(blank));
    EXPECT_TRUE(CalendarView::showsSearchPanel(QStringLiteral("  会議 ")));
}

class Dialogs : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The pane is built on model(), so the base SetUp has to run first.
        m_pane = std::make_unique<CalendarView>(model());
        m_pane->resize(1100, 800);
        m_pane->show();
        QCoreApplication::processEvents();
    }
    QMessageBox* box() const { return m_pane->dialogs()->dialog(); }
    QStringList buttonTexts() const
    {
        QStringList out;
        for (QAbstractButton* b : box()->buttons())
            out << b->text();
        // Sorted so that the order in which the box lists its buttons does not matter. Expected
        // lists must be in code order too: キャンセル (U+30AD) before 削除 (U+524A).
        out.sort();
        return out;
    }
    std::unique_ptr<CalendarView> m_pane;
};

TEST_F(Dialogs, DeleteOffersTwoButtonsOrThreeForARepeatingEvent)
{
    EventInfo plain = event(QStringLiteral("見積の確認"));
    plain.isRecurring = false;
    model().setPendingDelete(plain);
    ASSERT_NE(box(), nullptr);
    // A window-modal sheet of the pane's window.
    EXPECT_EQ(box()->parentWidget(), m_pane->window());
    EXPECT_EQ(box()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box()->text(), QStringLiteral("この予定を削除しますか？"));
    EXPECT_TRUE(box()->informativeText().startsWith(QStringLiteral("「仕事」から「見積の確認」を削除しますか？")));
    EXPECT_EQ(buttonTexts(), (QStringList{QStringLiteral("キャンセル"), QStringLiteral("削除")}));
    model().setPendingDelete(std::nullopt);
    EXPECT_EQ(box(), nullptr);

    EventInfo repeating = plain;
    repeating.isRecurring = true;
    model().setPendingDelete(repeating);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->buttons().size(), 3);
    EXPECT_EQ(PaneDialogs::deleteButtons(repeating).size(), 3);
    EXPECT_EQ(PaneDialogs::deleteButtons(plain).size(), 2);
}

TEST_F(Dialogs, EscapeClearsOnlyThePendingValue)
{
    const EventInfo e = event(QStringLiteral("見積の確認"));
    model().setSelectedEventID(e.id());
    model().setPendingBulkDelete(QList<EventInfo>{e, event(QStringLiteral("打ち合わせ"))});
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), QStringLiteral("選択した2件の予定を削除しますか？"));
    // Counted before Escape, to show afterwards that dismissing the box deleted nothing.
    const qsizetype loaded = model().events().size();
    QTest::keyClick(box(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().pendingBulkDelete().has_value());
    EXPECT_EQ(model().selectedEventID(), e.id());
    EXPECT_EQ(model().events().size(), loaded);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(Dialogs, AShiftButtonMovesTheEventAndClearsTheRequest)
{
    const EventInfo e = event(QStringLiteral("見積の確認"));
    // The offsets are seconds for the start and the end; 1800 for both moves the event half an
    // hour and keeps its length.
    model().setPendingShift(AppModel::ShiftRequest{e, 1800, 1800});
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), QStringLiteral("繰り返しの予定です。どこまで移動しますか？"));
    for (QAbstractButton* b : box()->buttons()) {
        if (b->text() == QStringLiteral("この回だけ")) {
            b->click();
            // The click may close the box and take its buttons with it, so no further pointer from
            // the list is touched.
            break;
        }
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().pendingShift().has_value());
    EXPECT_EQ(event(QStringLiteral("見積の確認")).start, e.start.addSecs(1800));
}

} // namespace
