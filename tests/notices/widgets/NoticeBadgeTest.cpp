/*
 * Drives the notice badge and its popover list through a hand-filled watcher and a model over the
 * demo data. publish() replaces the list and signals the change, and the badge then takes its
 * size, label and visibility from the list. Clicks on the badge, a row or the OK button come back
 * as calls to setOpen() and dismissAll(), whose effects the tests read from the watcher's fields
 * and the model.
 */
#include "notices/widgets/NoticeBadge.h"
#include "DemoModel.h"
#include "events/DemoSource.h"
#include "notices/ChangeWatcher.h"
#include "notices/widgets/NoticeList.h"
#include "notices/widgets/NoticeRow.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ListWatcher : public ChangeWatcher {
public:
    QList<ChangeNotice> list;
    bool open = false;
    int dismissed = 0;

    bool enabled() const override { return true; }
    void setEnabled(bool) override {}
    void check() override {}
    void rebase() override {}
    const QList<ChangeNotice>& notices() const override { return list; }
    bool isOpen() const override { return open; }
    void setOpen(bool o) override
    {
        open = o;
        changed();
    }
    void dismissAll() override
    {
        // List and flag are both reset before changed() goes out, so a listener sees one
        // consistent state.
        list.clear();
        open = false;
        ++dismissed;
        changed();
    }
    void publish(int count)
    {
        list.clear();
        for (int i = 0; i < count; ++i) {
            ChangeNotice n;
            n.id = QUuid::createUuid();
            n.title = QStringLiteral("予定 %1").arg(i);
            // Notice 0 starts one day after the demo clock and notice 1 two days after, so each
            // row leads to a different day.
            n.start = DemoSource::now().addSecs(86400.0 * (i + 1));
            n.end = n.start.addSecs(3600);
            list << n;
        }
        changed();
    }
};

struct Host : DemoModel {
    ListWatcher watcher;
    QWidget window;
    // The badge needs the watcher, the model and the window, so it is declared last. The window
    // owns it and is destroyed before the other two, which therefore outlive the badge.
    NoticeBadge* badge = new NoticeBadge(watcher, model, &window);
};

} // namespace

TEST(NoticeBadge, HiddenWithoutNoticesRoundForOneDigitWiderForTwo)
{
    Host h;
    h.window.show();
    // An open flag alone must show nothing while the list is empty.
    h.watcher.setOpen(true);
    EXPECT_FALSE(h.badge->isVisible());
    EXPECT_FALSE(h.badge->popover());
    h.watcher.setOpen(false);

    struct Case {
        int count;
        QString label;
        bool wide;
    };
    // The label stops at 99 while the tooltip keeps the real number: 120 notices read "99", with
    // 120 in the tooltip.
    for (const Case& c : {Case{1, QStringLiteral("1"), false},
                          Case{9, QStringLiteral("9"), false},
                          Case{12, QStringLiteral("12"), true},
                          Case{120, QStringLiteral("99"), true}}) {
        SCOPED_TRACE(c.count);
        h.watcher.publish(c.count);
        EXPECT_TRUE(h.badge->isVisible());
        EXPECT_EQ(NoticeBadge::label(c.count), c.label);
        EXPECT_EQ(h.badge->height(), NoticeBadge::kSize);
        EXPECT_EQ(h.badge->width() > NoticeBadge::kSize, c.wide);
        EXPECT_TRUE(h.badge->toolTip().contains(QString::number(c.count)));
    }
}

TEST(NoticeBadge, TheListFollowsTheFlagARowOpensItsDayAndOkClears)
{
    Host h;
    h.window.show();
    h.watcher.publish(2);
    QTest::mouseClick(h.badge, Qt::LeftButton);
    ASSERT_TRUE(h.watcher.open);
    ASSERT_TRUE(h.badge->popover());
    const QList<NoticeRow*> rows = h.badge->popover()->findChildren<NoticeRow*>();
    ASSERT_EQ(rows.size(), 2);

    // Opening a row closes the list but keeps both notices; only OK empties it.
    QTest::mouseClick(rows[1], Qt::LeftButton);
    EXPECT_FALSE(h.watcher.open);
    EXPECT_EQ(h.model.viewMode(), ViewMode::Day);
    EXPECT_EQ(h.model.anchor(), h.model.calendar().startOfDay(h.watcher.list[1].start));
    EXPECT_EQ(h.watcher.list.size(), 2);

    h.watcher.setOpen(true);
    ASSERT_TRUE(h.badge->popover());
    h.badge->popover()->findChild<NoticeList*>()->okButton()->click();
    EXPECT_EQ(h.watcher.dismissed, 1);
    EXPECT_FALSE(h.badge->isVisible());
    EXPECT_FALSE(h.badge->popover());
}
