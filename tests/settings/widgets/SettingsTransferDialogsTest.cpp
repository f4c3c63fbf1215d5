/*
 * Runs the export and import of settings through their modal dialogs, with a timer in the user's
 * place. runExport() and runImport() do not return until their dialogs are closed, so an Answers
 * object with its steps must exist before either is called; its timer fires while a dialog is up
 * and passes it to the next step. pick() makes the step for a file dialog and press() the one for
 * a message box.
 */
#include "settings/widgets/SettingsTransferDialogs.h"

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

/// Answers the next modal dialogs in turn, as a user would, once each is up.
class Answers {
public:
    explicit Answers(QList<std::function<void(QWidget*)>> steps) : m_steps(std::move(steps))
    {
        // The connection ends with m_timer, a member, so the captured this is not used after the
        // object is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    int answered() const { return m_done; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Waits while no dialog is up, while the one already answered is still closing, and once
        // the steps are used up.
        if (!modal || modal == m_last || m_done >= m_steps.size())
            return;
        // The dialog and the count are both recorded before the step runs, so the dialog counts as
        // handled whatever the step does to it.
        m_last = modal;
        m_steps[m_done++](modal);
    }
    QList<std::function<void(QWidget*)>> m_steps;
    QTimer m_timer;
    // Turns null when the dialog is deleted, so a later dialog at the same address is not taken
    // for the old one.
    QPointer<QWidget> m_last;
    int m_done = 0;
};

std::function<void(QWidget*)> pick(const QString& path)
{
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QFileInfo(path).fileName());
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The string behind text is written when the box is answered, so it must still exist then. It
// receives the main and the informative text, joined by a line break.
std::function<void(QWidget*)> press(const QString& button, QString* text = nullptr, const QString& capture = {})
{
    return [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        if (text)
            *text = box->text() + QLatin1Char('\n') + box->informativeText();
        // The picture is taken before the click, which closes the box.
        if (!capture.isEmpty())
            box->grab().save(capture);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
    };
}

class SettingsTransferDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QT_FILE_DIALOG_NATIVE", "0");
        // pick() looks for the fileNameEdit field, which only Qt's own file dialog has, so native
        // dialogs are off before the first one opens.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_model = std::make_unique<AppModel>(
            std::make_shared<DemoSource>(),
            m_dir.filePath(QStringLiteral("calendar-sets.json")),
            [] { return DemoSource::now(); },
            false,
            true,
            &m_prefs);
        m_model->start(false);
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
};

} // namespace

TEST_F(SettingsTransferDialogsTest, ExportThenImportAsksBeforeReplacing)
{
    {
        // Each Answers lives in its own block, as two timers running at once would both try to
        // answer the same dialog.
        Answers answers({pick(path("out.json"))});
        const std::optional<Flash> line = SettingsTransferDialogs::runExport(*m_model, nullptr);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, QStringLiteral("設定を書き出しました: out.json"));
    }
    QString question;
    {
        Answers answers({pick(path("out.json")), press(QStringLiteral("キャンセル"), &question)});
        EXPECT_FALSE(SettingsTransferDialogs::runImport(*m_model, nullptr)) << "cancelled: no line";
        EXPECT_TRUE(m_model->undoStack().isEmpty());
    }
    EXPECT_TRUE(question.startsWith(QStringLiteral("今の設定を、このファイルの中身にまるごと置き換えますか？\n")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("。\n読み込んだ直後は Ctrl+Z で元に戻せます。")))
        << question.toStdString();

    // Without the variable the path stays empty and press() takes no picture.
    const QString capture = qEnvironmentVariable("PLENNA_CAPTURE_DIR");
    Answers answers({pick(path("out.json")),
                     press(QStringLiteral("置き換え"),
                           nullptr,
                           capture.isEmpty() ? QString() : capture + QStringLiteral("/import-question.png"))});
    const std::optional<Flash> line = SettingsTransferDialogs::runImport(*m_model, nullptr);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, QStringLiteral("設定を読み込みました（セット 0件・テンプレート 0件）"));
    EXPECT_TRUE(line->undoEventID);
}

TEST_F(SettingsTransferDialogsTest, FilesThatAreNoExportNeverReachTheQuestion)
{
    QFile bad(path("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Valid JSON, but an array at the top, so a file that merely parses is not accepted.
    bad.write("[1, 2]");
    bad.close();
    // There is one step only: a question after the file dialog would find no answer and keep
    // runImport() waiting.
    Answers answers({pick(path("bad.json"))});
    const std::optional<Flash> line = SettingsTransferDialogs::runImport(*m_model, nullptr);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->kind, Flash::Kind::Error);
    EXPECT_TRUE(line->text.startsWith(QStringLiteral("Plennaの設定のファイルではありません")));
    EXPECT_EQ(answers.answered(), 1);
}
