#pragma once

#include "model/Flash.h"

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

/// One result line: its text (red for an error, up to four lines; grey for done, one line) and, when the line
/// can be undone, the button "取り消す" that hands the undo key back. The text is fitted to the room the line is
/// given: wrapped at the words, as many lines as fit in its height, the last one shown ending in "…" when text
/// is left over; the full text is the hover tip.
class FlashLine : public QWidget {
    Q_OBJECT
public:
    FlashLine(const Flash& flash, std::function<void(const QString&)> undo, QWidget* parent = nullptr);

    QLabel* text() const { return m_text; }
    /// Null when the line has no undo key.
    QPushButton* undoButton() const { return m_undo; }

    /// `text` broken into at most `maxLines` lines no wider than `width`, the last ending in "…" when some of
    /// the text does not fit.
    static QStringList fitted(const QString& text, const QFont& font, int width, int maxLines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The room the undo button and its spacing take.
    int buttonRoom() const;
    void fit();

    QString m_full;
    int m_maxLines = 1;
    QLabel* m_text = nullptr;
    QPushButton* m_undo = nullptr;
};
