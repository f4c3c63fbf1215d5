#pragma once

#include "model/Flash.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

/// One result line: its text (red for an error, up to four lines; grey for done, one line) and, when the line
/// can be undone, the button "取り消す" that hands the undo key back.
class FlashLine : public QWidget {
    Q_OBJECT
public:
    FlashLine(const Flash& flash, std::function<void(const QString&)> undo, QWidget* parent = nullptr);

    QLabel* text() const { return m_text; }
    /// Null when the line has no undo key.
    QPushButton* undoButton() const { return m_undo; }

private:
    QLabel* m_text = nullptr;
    QPushButton* m_undo = nullptr;
};
