#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

/// One labelled setting: the label right-aligned in a 210-point column, then the control with its note
/// below it (at most 380 points wide).
class SettingRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 210;
    static constexpr int kControlWidth = 380;

    SettingRow(const QString& label, const std::optional<QString>& note, QWidget* control, QWidget* parent = nullptr);

    /// Changes or removes the note.
    void setNote(const std::optional<QString>& note);
    QLabel* noteLabel() const { return m_note; }

private:
    QLabel* m_note;
};
