#pragma once

#include "editor/widgets/RepeatSidePopover.h"
#include "events/RepeatFreq.h"

class NumberStepper;
class QComboBox;
class QLabel;
class QPushButton;

/// The custom repeat rule: a frequency and an interval of 1 to 99. Every pick is reported at once through
/// changed(), so the draft already holds it when "OK" or "キャンセル" ends the popover with done(). A dismissal
/// without either button (Escape, a click outside) reports only closed().
class RepeatCustomPopover : public RepeatSidePopover {
    Q_OBJECT
public:
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 99;

    RepeatCustomPopover(RepeatFreq freq, int interval, QWidget* parent);

    RepeatFreq freq() const { return m_freq; }
    int interval() const;

    QComboBox* freqMenu() const { return m_freqMenu; }
    NumberStepper* stepper() const { return m_stepper; }
    QLabel* unitLabel() const { return m_unit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void changed(RepeatFreq freq, int interval);
    /// True for "OK", false for "キャンセル".
    void done(bool confirmed);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RepeatCustomPopover(QWidget* content, RepeatFreq freq, int interval, QWidget* parent);
    void finish(bool confirmed);

    RepeatFreq m_freq;
    QComboBox* m_freqMenu = nullptr;
    NumberStepper* m_stepper = nullptr;
    QLabel* m_unit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
