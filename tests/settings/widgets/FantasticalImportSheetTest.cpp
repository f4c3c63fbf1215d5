/*
 * Checks the import sheet by handing finish() hand-built read results and then looking at its
 * phase, its rows and its import button. The fixture's model runs on demo events and a sets file
 * in a temporary directory, and it already holds a set named 仕事, so a source set of that name
 * conflicts. Ticks and conflict choices go in by row index, and importChecked() turns them into
 * sets of the model. Closing shows only through the callback that counts into m_closed.
 */
#include "settings/widgets/FantasticalImportSheet.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

using Choice = FantasticalConflictChoice;

class ImportSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<AppModel>(
            std::make_shared<DemoSource>(),
            m_dir.filePath(QStringLiteral("sets.json")),
            [] { return DemoSource::now(); },
            false,
            false,
            &m_prefs);
        m_model->start(false);
        m_model->addSet(u("仕事"), std::nullopt, std::nullopt, {}, std::nullopt);
        m_sheet = std::make_unique<FantasticalImportSheet>(*m_model, [this] { ++m_closed; });
    }
    // Fills only the first field of each calendar and leaves the two optional ones unset, so the
    // match has just that text to go by.
    static FantasticalImport::SourceSet source(const char* id, const char* name, QList<const char*> calendars)
    {
        FantasticalImport::SourceSet set{QString::fromUtf8(id), QString::fromUtf8(name), {}};
        for (const char* c : calendars)
            set.calendars.append({QString::fromUtf8(c), std::nullopt, std::nullopt});
        return set;
    }
    bool enabled() const { return m_sheet->importButton()->isEnabled(); }

    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
    // Declared after the model and so destroyed before it, because the sheet was given a reference
    // to the model.
    std::unique_ptr<FantasticalImportSheet> m_sheet;
    int m_closed = 0;
};

} // namespace

TEST_F(ImportSheet, TheImportButtonWantsSomethingToImport)
{
    EXPECT_EQ(m_sheet->phase(), FantasticalImportSheet::Phase::Loading);
    EXPECT_FALSE(enabled());
    m_sheet->finish({{}, std::nullopt});
    EXPECT_EQ(m_sheet->phase(), FantasticalImportSheet::Phase::Ready);
    EXPECT_FALSE(enabled()) << "no rows";

    m_sheet->finish({{source("a", "仕事", {"仕事"}), source("b", "Private", {"家族", "なし"})}, std::nullopt});
    ASSERT_EQ(m_sheet->rows().size(), 2);
    // The demo has 家族 but no なし, so only the second is listed as missing.
    EXPECT_EQ(m_sheet->rows().at(1).match.missing, QStringList{u("なし（見つからない）")});
    EXPECT_TRUE(enabled());
    // Row 1 goes, which leaves row 0: ticked, but with its taken name set to Skip, so there is
    // nothing to import.
    m_sheet->setChecked(1, false);
    m_sheet->setChoice(0, Choice::Skip);
    EXPECT_FALSE(enabled()) << "only a skipped conflict is ticked";
    m_sheet->setChecked(0, false);
    EXPECT_FALSE(enabled()) << "nothing ticked";
    m_sheet->setChoice(0, Choice::Replace);
    m_sheet->setChecked(0, true);
    EXPECT_TRUE(enabled());
}

TEST_F(ImportSheet, ImportsTheTickedRowsAndCloses)
{
    m_sheet->finish(
        {{source("a", "仕事", {"仕事"}), source("b", "work", {}), source("c", "Private", {"家族"})}, std::nullopt});
    // Of the three ticked rows the first is skipped, so the message counts 2. The existing 仕事
    // keeps its place and the new sets follow in source order.
    m_sheet->setChoice(0, Choice::Skip);
    EXPECT_TRUE(FantasticalImportSheet::conflicting(m_sheet->rows().at(0), {u("仕事")}));
    EXPECT_FALSE(FantasticalImportSheet::conflicting(m_sheet->rows().at(1), {u("Work")})) << "case counts";
    m_sheet->importChecked();
    EXPECT_EQ(m_closed, 1);
    ASSERT_TRUE(m_model->flash());
    EXPECT_EQ(m_model->flash()->text, u("Fantastical からセットを2つ読み込みました"));
    QStringList names;
    for (const CalendarSet& s : m_model->sets())
        names << s.name;
    EXPECT_EQ(names, (QStringList{u("仕事"), QStringLiteral("work"), QStringLiteral("Private")}));
    EXPECT_EQ(m_model->sets().last().calendars.size(), 1);
}

TEST_F(ImportSheet, AFailedReadOffersARetry)
{
    m_sheet->finish({{}, FantasticalImport::ReadError::of(FantasticalImport::ReadError::Kind::NoSets)});
    EXPECT_EQ(m_sheet->phase(), FantasticalImportSheet::Phase::Failed);
    EXPECT_FALSE(enabled());
    EXPECT_TRUE(m_sheet->findChild<QPushButton*>(QStringLiteral("retry")));
    m_sheet->reject();
    EXPECT_EQ(m_closed, 1) << "cancel closes through the host too";
    EXPECT_TRUE(m_model->flash() == std::nullopt || m_model->flash()->kind != Flash::Kind::Done);
}
