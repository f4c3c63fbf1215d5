#pragma once

#include "core/Instant.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppModel;
class GoToDateGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

/// The go-to-date sheet in the today button's popover: a date typed in the quick input's language, a shortcut
/// day or a day picked on a small month (with the arrow keys while the field is empty, or the pointer) selects
/// that day and closes the sheet. It starts on the keyboard day each time it is made.
class GoToDateSheet : public QWidget {
    Q_OBJECT
public:
    /// The popover's content width, its own margins included.
    static constexpr int kWidth = 320;

    GoToDateSheet(AppModel& model, std::function<void()> close, QWidget* parent = nullptr);

    QLineEdit* textField() const { return m_text; }
    QLabel* preview() const { return m_preview; }
    GoToDateGrid* grid() const { return m_grid; }
    const QList<QPushButton*>& shortcutButtons() const { return m_shortcuts; }
    Instant picked() const { return m_picked; }
    Instant month() const { return m_month; }

    /// An arrow key in the field: moves the highlight when the field is empty; returns whether it did.
    bool step(int days);
    /// Turns the grid by months; the highlight stays.
    void shiftMonth(int months);
    /// Return: the typed day, else the picked one, unless the text names no date.
    void commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addShortcuts(QVBoxLayout* column);
    void textChanged();
    void choose(Instant day);
    void refresh();

    AppModel& m_model;
    std::function<void()> m_close;
    QLineEdit* m_text = nullptr;
    QLabel* m_preview = nullptr;
    GoToDateGrid* m_grid = nullptr;
    QList<QPushButton*> m_shortcuts;
    Instant m_picked;
    Instant m_month;
};
