/*
 * Checks the event template settings: the list of rows, the editor's length and all-day helpers,
 * and what saving writes back. Each test gets a fresh AppModel on demo data with its sets file in
 * a temporary directory. Templates go in through store(), which commits them to the model's
 * settings, and results are read from the model or from widgets built on it. After a change that
 * the list must pick up, settle() runs the event loop before the rows are read again.
 */
#include "settings/widgets/TemplateList.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "settings/widgets/ChoiceMenu.h"
#include "settings/widgets/TemplateEditor.h"
#include "settings/widgets/TemplateRow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

EventTemplate timed(const QString& title, int startMinute, int duration)
{
    return EventTemplate(
        title, false, startMinute, duration, QString(), QString(), std::nullopt, std::nullopt, QString());
}

class Templates : public ::testing::Test {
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
    }
    void store(const QList<EventTemplate>& templates)
    {
        m_model->commitSettings([&](AppSettings& s) { s.templates = templates; });
    }
    void settle() { QCoreApplication::processEvents(); }

    // The order matters: members are destroyed in reverse, so the model goes before the
    // preferences it points to and the directory of its file.
    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
};

} // namespace

TEST_F(Templates, RowsShowKeysForTheFirstNineAndDeleteAtOnce)
{
    QList<EventTemplate> ten;
    for (int i = 0; i < 10; ++i)
        ten << timed(QStringLiteral("T%1").arg(i), 540, 60);
    store(ten);
    TemplateList list(*m_model);
    ASSERT_EQ(list.rows().size(), 10);
    EXPECT_EQ(list.rows().at(0)->findChild<QLabel*>(QStringLiteral("shortcut"))->text(), QStringLiteral("Ctrl+Alt+1"));
    EXPECT_EQ(list.rows().at(8)->findChild<QLabel*>(QStringLiteral("shortcut"))->text(), QStringLiteral("Ctrl+Alt+9"));
    // Digits run out after nine, so the tenth row has no shortcut label at all, not an empty one.
    EXPECT_FALSE(list.rows().at(9)->findChild<QLabel*>(QStringLiteral("shortcut")));

    list.rows().at(0)->deleteButton()->click();
    settle();
    ASSERT_EQ(m_model->templates().size(), 9);
    ASSERT_EQ(list.rows().size(), 9);
    EXPECT_EQ(list.rows().at(8)->findChild<QLabel*>(QStringLiteral("shortcut"))->text(), QStringLiteral("Ctrl+Alt+9"))
        << "the rows after it take the next lower keys";

    store({});
    settle();
    EXPECT_TRUE(list.rows().isEmpty());
    EXPECT_TRUE(list.findChild<QLabel*>() != nullptr);
}

TEST_F(Templates, LengthsAndTheAllDaySwitch)
{
    // The template's own 75 minutes take their sorted place between 60 and 90.
    EXPECT_EQ(TemplateEditor::durations(timed(QStringLiteral("x"), 540, 75)),
              (QList<int>{15, 30, 45, 60, 75, 90, 120, 180, 240, 480}));
    EXPECT_EQ(TemplateEditor::durationLabel(75), u("1時間15分"));
    EXPECT_EQ(TemplateEditor::durationLabel(120), u("2時間"));
    EXPECT_EQ(TemplateEditor::durationLabel(45), u("45分"));

    EventTemplate t =
        EventTemplate(u("休暇"), true, 0, 1440, QString(), QString(), std::nullopt, std::nullopt, QString());
    // Leaving all-day replaces the 1440 minutes with one hour and keeps the start at 0; going back
    // restores the whole day.
    TemplateEditor::setAllDay(t, false);
    EXPECT_EQ(std::pair(t.startMinute, t.duration), std::pair(0, 60));
    TemplateEditor::setAllDay(t, true);
    EXPECT_EQ(std::pair(t.startMinute, t.duration), std::pair(0, 1440));
}

TEST_F(Templates, SavingNeedsATitleAndAChange)
{
    const CalendarRef elsewhere{QStringLiteral("X"), QStringLiteral("遠く")};
    EventTemplate t = timed(u("定例"), 600, 60);
    t.calendar = elsewhere;
    t.notes = QStringLiteral("kept");
    store({t});
    TemplateEditor editor(*m_model, t, {});
    EXPECT_FALSE(editor.saveButton()->isEnabled()) << "nothing changed";
    EXPECT_EQ(editor.calendarMenu()->currentText(), u("遠く（このコンピュータにない）"));
    editor.titleField()->setText(QStringLiteral("  "));
    // setText() does not emit textEdited, so the signal that stands for typing is sent by hand.
    Q_EMIT editor.titleField()->textEdited(QStringLiteral("  "));
    EXPECT_FALSE(editor.saveButton()->isEnabled()) << "a blank title";
    // The field itself still holds two blanks here, so the saved title shows that the editor takes
    // the text from the signal.
    Q_EMIT editor.titleField()->textEdited(QStringLiteral(" 週次"));
    ASSERT_TRUE(editor.saveButton()->isEnabled());
    editor.saveButton()->click();
    ASSERT_EQ(m_model->templates().size(), 1);
    EXPECT_EQ(m_model->templates().first().title, u(" 週次")) << "saved as typed";
    EXPECT_EQ(m_model->templates().first().notes, QStringLiteral("kept"));
    EXPECT_EQ(m_model->templates().first().calendar, elsewhere);
}
