#pragma once

#include "events/CalInfo.h"
#include "settings/CalendarSet.h"
#include "settings/widgets/FantasticalImportSheet.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

class AppModel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class SetEditor;
class SettingsNav;
class TasksModel;

/// The settings window's "カレンダーとリスト" tab: the list of calendar sets on the left, the selected set's
/// editor on the right. Every change goes to the model at once; the pane keeps no copy of the sets. Its
/// selection is the navigation's set id, apart from the main window's selected set.
class SetsPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListWidth = 230;

    SetsPane(AppModel& model, TasksModel* tasks, SettingsNav& nav, QWidget* parent = nullptr);
    ~SetsPane() override;

    /// The set the navigation's id names, if it exists.
    std::optional<CalendarSet> current() const;
    /// Stores the typed name of the current set (trimmed of spaces and tabs at both ends); an empty name puts
    /// the stored one back into the field.
    void commitName();
    /// "セットを追加": a set named "新しいセット" with the calendars the main window shows, selected here.
    void addSet();
    /// Deletes the current set (after the confirmation) and selects the first remaining one.
    void deleteCurrent();
    FantasticalImportSheet* importer() const { return m_importer; }
    /// A click on a set's row.
    void choose(const QUuid& id);

    QLineEdit* nameField() const { return m_name; }
    SetEditor* editor() const { return m_editor; }
    /// What the detail area shows: "editor", "hint" or "empty".
    QString detailState() const { return m_detailState; }
    /// The rows of the list column, in stored order.
    QList<QWidget*> rows() const;

    /// Reads the model again (the settings window calls it on every change).
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* listColumn();
    void rebuildRows();
    void rebuildDetail();
    void selectionChanged();
    void confirmDelete();
    void recolor(const CalInfo& cal);
    /// The importer's button, only while the other application's preferences can be found.
    QWidget* importerButton();
    void showImporter();
    void importerClosed();

    AppModel& m_model;
    TasksModel* m_tasks;
    SettingsNav& m_nav;
    QVBoxLayout* m_rows = nullptr;
    QScrollArea* m_detail = nullptr;
    QLineEdit* m_name = nullptr;
    SetEditor* m_editor = nullptr;
    QString m_detailState;
    /// The set whose editor is shown (none for the hint or the empty state).
    std::optional<QUuid> m_shown;
    QPointer<FantasticalImportSheet> m_importer;
};
