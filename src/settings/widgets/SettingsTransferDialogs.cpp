/*
 * Runs the dialogs for writing the settings to a JSON file and reading them back. An export asks
 * for a path and leaves the writing to the model. An import chooses, reads, decodes and confirms
 * in that order, and touches the model only when each step has succeeded. Both return nothing when
 * the user cancels, otherwise a Flash with the outcome.
 */
#include "settings/widgets/SettingsTransferDialogs.h"

#include "core/DateText.h"
#include "core/Edition.h"
#include "core/L.h"
#include "model/AppModel.h"
#include "settings/SettingsTransfer.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

QString jsonFilter()
{
    return QStringLiteral("JSON (*.json)");
}

std::optional<QString> chooseFile(QWidget* parent, bool save)
{
    QFileDialog dialog(parent);
    dialog.setWindowTitle(save ? L(QStringLiteral("設定を書き出す")) : L(QStringLiteral("設定を読み込む")));
    dialog.setLabelText(QFileDialog::Accept, save ? L(QStringLiteral("書き出す")) : L(QStringLiteral("選択")));
    dialog.setNameFilter(jsonFilter());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without an existing documents folder the dialog keeps its own starting directory.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        dialog.setDirectory(documents);
    if (save) {
        // Completes a name typed without an extension: "backup" becomes "backup.json".
        dialog.setDefaultSuffix(QStringLiteral("json"));
        dialog.selectFile(SettingsTransfer::fileName(Instant::fromMs(QDateTime::currentMSecsSinceEpoch())));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// Returns either the whole content or an error already worded for the user, never a part of the
// file.
std::variant<QByteArray, Flash> readFile(const QString& path)
{
    const auto refused = [](const QString& why) {
        return Flash(Flash::Kind::Error, L(QStringLiteral("設定のファイルを開けませんでした: %@"), why));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // A settings export is small; a huge file is not one, and reading it whole would stall the window.
    if (file.size() > SettingsTransferDialogs::kMaxFileBytes)
        return refused(L(QStringLiteral("ファイルが大きすぎます")));
    // The size checked above may not hold, for instance when the file grows in between. Asking for
    // one byte more than the limit shows that a file is too large without reading the rest.
    const QByteArray bytes = file.read(SettingsTransferDialogs::kMaxFileBytes + 1);
    // A failed read can return few bytes or none, which would look like a short or empty file
    // without this check.
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (bytes.size() > SettingsTransferDialogs::kMaxFileBytes)
        return refused(L(QStringLiteral("ファイルが大きすぎます")));
    return bytes;
}

bool confirmReplace(const SettingsTransfer::Imported& imported, QWidget* parent)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(L(QStringLiteral("今の設定を、このファイルの中身にまるごと置き換えますか？")));
    const QStringList lines{
        L(QStringLiteral("%@ で %@ に書き出したもの（%@）。"),
          imported.machine,
          DateText::string(imported.exportedAt, QStringLiteral("yyyy/MM/dd H:mm")),
          SettingsTransfer::summary(imported.settings)),
        L(QStringLiteral("%@。"), Edition::sharedSettingsNote()),
        L(QStringLiteral("読み込んだ直後は Ctrl+Z で元に戻せます。")),
    };
    box.setInformativeText(lines.join(QLatin1Char('\n')));
    QPushButton* replace = box.addButton(L(QStringLiteral("置き換え")), QMessageBox::AcceptRole);
    box.addButton(L(QStringLiteral("キャンセル")), QMessageBox::RejectRole);
    box.setDefaultButton(replace);
    box.exec();
    // Comparing with the button itself makes every other way of closing the box, such as Esc,
    // count as a no.
    return box.clickedButton() == replace;
}

} // namespace

std::optional<Flash> SettingsTransferDialogs::runExport(AppModel& model, QWidget* parent)
{
    const std::optional<QString> path = chooseFile(parent, true);
    if (!path)
        return std::nullopt;
    return model.exportSettings(*path);
}

std::optional<Flash> SettingsTransferDialogs::runImport(AppModel& model, QWidget* parent)
{
    const std::optional<QString> path = chooseFile(parent, false);
    if (!path)
        return std::nullopt;
    const auto read = readFile(*path);
    // A file that could not be read ends the import here, before anything is decoded.
    if (const auto* refused = std::get_if<Flash>(&read))
        return *refused;
    const auto decoded = SettingsTransfer::decode(std::get<QByteArray>(read));
    if (const auto* problem = std::get_if<SettingsTransfer::Problem>(&decoded))
        return Flash(Flash::Kind::Error, problem->description());
    const auto& imported = std::get<SettingsTransfer::Imported>(decoded);
    // The question comes after decoding because it quotes the file's machine, time and summary; an
    // unreadable file is refused without asking.
    if (!confirmReplace(imported, parent))
        return std::nullopt;
    return model.importSettings(imported);
}
