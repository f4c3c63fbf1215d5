#pragma once

#include "model/Flash.h"
#include "settings/widgets/SettingRow.h"

#include <functional>
#include <optional>

class AppModel;
class QLabel;
class QPushButton;

/// The general tab's last row: export and import of all settings, and the line with the outcome, carrying an
/// undo button when the outcome can be undone. The line lives as long as the row.
class SettingsTransferRow : public SettingRow {
    Q_OBJECT
public:
    /// Runs one transfer with its dialogs; returns the line to show, or none when the user cancelled.
    using Run = std::function<std::optional<Flash>(AppModel&, QWidget* parent)>;

    /// Without runs, the file dialogs of the app are used.
    explicit SettingsTransferRow(AppModel& model, Run runExport = {}, Run runImport = {}, QWidget* parent = nullptr);

    const std::optional<Flash>& result() const { return m_result; }
    QLabel* resultLabel() const { return m_line; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* undoButton() const { return m_undo; }

private:
    SettingsTransferRow(AppModel& model, Run runExport, Run runImport, QWidget* control, QWidget* parent);
    void show(const std::optional<Flash>& result);
    void refreshUndo();

    AppModel& m_model;
    Run m_runExport;
    Run m_runImport;
    std::optional<Flash> m_result;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QLabel* m_line = nullptr;
    QPushButton* m_undo = nullptr;
};
