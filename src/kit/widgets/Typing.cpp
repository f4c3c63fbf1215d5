/*
 * Clears the focus only from line edits, text edits and spin boxes, so that buttons and lists keep
 * theirs.
 */
#include "kit/widgets/Typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void Typing::leave()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !QApplication::activeWindow())
        return;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus))
        focus->clearFocus();
}
