/*
 * Opens the colour sheet for one demo calendar and checks that its tiles, the stored colour and
 * the marks agree. A click on a tile goes to the model's settings, and the sheet then takes its
 * marks from what is stored. A source that can lose calendars lets the tests check what an open
 * sheet does when its calendar disappears.
 */
#include "shell/widgets/CalendarColorSheet.h"
#include "shell/widgets/ColorTile.h"

#include "events/CalendarPalette.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo data, less the calendars named in `gone`, as after a deletion on another device.
class ShrinkingSource : public DemoSource {
public:
    // Filters anew at each call, so an id added to `gone` takes effect when the model next
    // reloads.
    QList<CalInfo> calendars() override
    {
        QList<CalInfo> out = DemoSource::calendars();
        out.removeIf([this](const CalInfo& c) { return gone.contains(c.id); });
        return out;
    }
    QStringList gone;
};

class ColorSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            m_source,
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_cal = m_model->calendars().first();
        m_sheet = std::make_unique<CalendarColorSheet>(*m_model, m_cal);
    }
    // The model's changes reach the sheet on the next turn of the event loop.
    void settle() { QCoreApplication::processEvents(); }
    // Nullopt means that there is no entry for the calendar at all, which differs from an entry
    // with an odd text.
    std::optional<QString> stored() const
    {
        const auto& colors = m_model->settings().calendarColors;
        return colors.contains(m_cal.ref.key()) ? std::optional(colors.value(m_cal.ref.key())) : std::nullopt;
    }
    // Counts the marks on the tiles themselves, so a mark left behind on an old tile shows up even
    // if markedIndex is right.
    int markedTiles() const
    {
        int n = 0;
        for (const ColorTile* t : m_sheet->tiles())
            n += t->isSelected() ? 1 : 0;
        return n;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<ShrinkingSource> m_source = std::make_shared<ShrinkingSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    CalInfo m_cal;
    std::unique_ptr<CalendarColorSheet> m_sheet;
};

} // namespace

TEST_F(ColorSheet, PicksAPaletteColourAndResetsToTheOriginal)
{
    const QList<CalendarPalette::Choice> palette = CalendarPalette::colors();
    // The tiles follow the palette's order, with one more at the end for the original colour.
    ASSERT_EQ(m_sheet->tiles().size(), palette.size() + 1);
    // markedIndex has three kinds of answer: a palette position, -1 for the original colour when
    // nothing is stored, and nullopt when the stored text matches no tile.
    EXPECT_EQ(m_sheet->markedIndex(), -1) << "nothing stored: only the original colour is marked";
    EXPECT_TRUE(m_sheet->tiles().last()->isSelected());
    EXPECT_EQ(markedTiles(), 1);

    m_sheet->tiles().at(3)->click();
    settle();
    EXPECT_EQ(stored(), palette.at(3).hex);
    EXPECT_EQ(m_sheet->markedIndex(), 3);
    EXPECT_TRUE(m_sheet->tiles().at(3)->isSelected()) << "the mark follows the stored colour";
    EXPECT_EQ(markedTiles(), 1);

    m_sheet->tiles().last()->click();
    settle();
    EXPECT_EQ(stored(), std::nullopt) << "the original colour removes the stored one";
    EXPECT_EQ(m_sheet->markedIndex(), -1);
}

TEST_F(ColorSheet, AStoredTextOutsideThePaletteMarksNoTile)
{
    const QString lower = CalendarPalette::colors().first().hex.toLower();
    // The palette is matched by exact text: the lower-case form of its first colour counts as
    // outside it, just as an unrelated value does.
    for (const QString& text : {lower, QStringLiteral("#123456")}) {
        m_model->setCalendarColor(m_cal.ref, text);
        settle();
        EXPECT_EQ(m_sheet->markedIndex(), std::nullopt) << text.toStdString();
        EXPECT_EQ(markedTiles(), 0) << text.toStdString();
    }
}

// The calendar is deleted elsewhere while its sheet is open: the sheet goes, so no colour is stored for it.
TEST_F(ColorSheet, ClosesWhenItsCalendarIsGone)
{
    m_sheet->show();
    // The sheet belongs to the first calendar, so removing the last one tests that a reload alone
    // does not close it.
    m_source->gone << m_model->calendars().last().id;
    m_model->reloadAll();
    settle();
    EXPECT_TRUE(m_sheet->isVisible()) << "another calendar went";
    m_source->gone << m_cal.id;
    m_model->reloadAll();
    settle();
    EXPECT_FALSE(m_sheet->isVisible());
    // Rejected shows that the sheet closed as if cancelled, not as if a choice had been confirmed.
    EXPECT_EQ(m_sheet->result(), QDialog::Rejected);
}
