#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

/// A whole number in a small field with a stepper beside it, kept inside a closed range. A typed number outside
/// the range is stored as the nearer end; a value set from outside is shown as it is until it is edited. Numbers
/// are read and written in the user's locale.
class NumberStepper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 56;

    NumberStepper(int value, int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    /// Shows `value` without clamping it and without valueChanged().
    void setValue(int value);

    QLineEdit* field() const { return m_field; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    /// Steps by `steps`, stopping at the range's ends.
    void stepBy(int steps);
    /// Takes what is typed in the field as if the field lost the focus.
    void commit();

Q_SIGNALS:
    /// A number the user committed (typed or stepped), already inside the range.
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(long long value);
    void show(int value);

    int m_value;
    int m_minimum;
    int m_maximum;
    QLineEdit* m_field = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
