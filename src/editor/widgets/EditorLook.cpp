/*
 * Makes the labels, dividers and tinted buttons shared by the editor's widgets. Colours given as a
 * Theme member go through ThemeSignal, so they can change with the theme, while a plain QColor is
 * set once in the palette.
 */
#include "editor/widgets/EditorLook.h"

#include "editor/widgets/NotesLinks.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>

QLabel* EditorLook::note(const QString& text, QColor Theme::*colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::note());
    label->setWordWrap(true);
    ThemeSignal::tint(label, QPalette::WindowText, colour);
    return label;
}

QLabel* EditorLook::note(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::note());
    label->setWordWrap(true);
    // Changes one role in a copy of the label's palette, leaving its other colours as they were.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QFrame* EditorLook::divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    ThemeSignal::tint(line, QPalette::WindowText, &Theme::separator);
    return line;
}

void EditorLook::tintButton(QAbstractButton* button, const QString& name, QColor Theme::*colour)
{
    // The icon is made for one particular colour, so it has to be rebuilt together with the text
    // colour.
    ThemeSignal::follow(button, [button, name, colour] {
        const QColor c = Theme::current().*colour;
        button->setIcon(NotesLinks::icon(name, c));
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, c);
        button->setPalette(p);
    });
}
