#pragma once

#include "settings/import/FantasticalCommit.h"
#include "settings/import/FantasticalImport.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

class AppModel;
class QPushButton;
class QVBoxLayout;

/// The sheet that reads the other calendar application's calendar sets, shows each with the calendars of this
/// computer it matched and the ones it could not, and imports the ticked ones in one settings commit.
class FantasticalImportSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 620;
    static constexpr int kHeight = 520;

    enum class Phase { Loading, Ready, Failed };

    /// One source set on screen.
    struct Row {
        FantasticalImport::SourceSet source;
        FantasticalImport::Match match;
        bool checked = true;
        FantasticalConflictChoice choice = FantasticalConflictChoice::AddRenamed;
    };

    /// `onClose` runs after "読み込む" and after "キャンセル".
    FantasticalImportSheet(AppModel& model, std::function<void()> onClose, QWidget* parent = nullptr);

    /// Reads the file again, off the main thread; the rows stay until the result arrives. Showing the sheet
    /// starts it.
    void load();
    /// Shows a finished read (what the background read hands back).
    void finish(const FantasticalImport::ReadResult& result);
    /// "読み込む": imports the ticked rows, leaving out skipped conflicts, then closes.
    void importChecked();
    /// "キャンセル", Escape or closing the window: ends the sheet through the host.
    void reject() override;

    Phase phase() const { return m_phase; }
    const std::optional<FantasticalImport::ReadError>& error() const { return m_error; }
    const QList<Row>& rows() const { return m_rows; }
    void setChecked(int row, bool on);
    void setChoice(int row, FantasticalConflictChoice choice);
    QPushButton* importButton() const { return m_import; }

    /// Whether a row's name is already taken by a set (exact text).
    static bool conflicting(const Row& row, const QStringList& setNames);
    /// What "読み込む" commits: the ticked rows, in order, without conflicting rows set to skip.
    static QList<FantasticalCommit::Item> items(const QList<Row>& rows, const QStringList& setNames);

protected:
    /// Each showing reads the file again.
    void showEvent(QShowEvent* event) override;

private:
    QStringList setNames() const;
    void showPhase();
    QWidget* rowView(int index);
    QWidget* failureView(const FantasticalImport::ReadError& error);

    AppModel& m_model;
    std::function<void()> m_onClose;
    Phase m_phase = Phase::Loading;
    std::optional<FantasticalImport::ReadError> m_error;
    QList<Row> m_rows;
    QVBoxLayout* m_content = nullptr;
    QPushButton* m_import = nullptr;
    QPointer<QScrollArea> m_scroll;
};
