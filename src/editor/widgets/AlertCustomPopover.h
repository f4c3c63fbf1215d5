#pragma once

#include "editor/AlertCustom.h"
#include "editor/widgets/RepeatSidePopover.h"

#include <optional>

class NumberStepper;
class QComboBox;
class QLabel;
class QPushButton;
class QTimeEdit;

/// The custom alert: an amount of 0 to 999 with a unit before the start of a timed event, or days before and a
/// clock time for an all-day event, with the alert it makes spelled out below. "OK" reports the offset in minutes
/// through done(); "キャンセル" and Escape report none; a click outside reports only closed().
class AlertCustomPopover : public RepeatSidePopover {
    Q_OBJECT
public:
    AlertCustomPopover(std::optional<int> current, bool allDay, QWidget* parent);

    const AlertCustom& values() const { return m_values; }

    NumberStepper* stepper() const { return m_stepper; }
    /// The unit menu; null for an all-day event.
    QComboBox* unitMenu() const { return m_unitMenu; }
    /// The clock time; null for a timed event.
    QTimeEdit* timeField() const { return m_time; }
    QLabel* previewLine() const { return m_preview; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    /// The offset for "OK", none for "キャンセル".
    void done(std::optional<int> minutes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AlertCustomPopover(QWidget* content, std::optional<int> current, bool allDay, QWidget* parent);
    void finish(bool confirmed);
    void showPreview();

    AlertCustom m_values;
    NumberStepper* m_stepper = nullptr;
    QComboBox* m_unitMenu = nullptr;
    QTimeEdit* m_time = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
