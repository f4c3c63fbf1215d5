/*
 * Builds a scrolling column that callers fill from top to bottom; headings, notes and dividers are
 * rows too and go through add().
 */
#include "settings/widgets/SettingsPane.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "settings/widgets/SettingsText.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsPane::SettingsPane(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(28, 24, 28, 24);
    m_rows->setSpacing(14);
    // This stretch stays the last item and takes the spare height, so a few rows stay packed at
    // the top.
    m_rows->addStretch(1);
    setWidget(body);
    viewport()->setAutoFillBackground(false);
}

void SettingsPane::add(QWidget* row)
{
    // The count includes the closing stretch: with three rows it is 4, and the new row goes in at
    // index 3.
    m_rows->insertWidget(m_rows->count() - 1, row);
}

void SettingsPane::addDivider()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(SettingsText::divider());
    add(holder);
}

void SettingsPane::addHeading(const QString& text)
{
    add(SettingsText::label(text, UIType::heading(), SettingsText::Tone::Primary));
}

void SettingsPane::addNote(const QString& text)
{
    add(SettingsText::label(text, UIType::note(), SettingsText::Tone::Secondary));
}
