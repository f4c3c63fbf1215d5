#pragma once

#include <QScrollArea>

class QVBoxLayout;

/// The scrolling body of one settings tab: rows stacked 14 points apart, inset 28 points at the sides and 24
/// at the top and bottom, aligned to the top left.
class SettingsPane : public QScrollArea {
    Q_OBJECT
public:
    explicit SettingsPane(QWidget* parent = nullptr);

    /// Appends a row (a SettingRow, a SettingCheck or any widget).
    void add(QWidget* row);
    /// A divider line with 4 points above and below.
    void addDivider();
    /// A heading line in the heading font.
    void addHeading(const QString& text);
    /// A wrapping line in the note font and the secondary colour.
    void addNote(const QString& text);

private:
    QVBoxLayout* m_rows;
};
