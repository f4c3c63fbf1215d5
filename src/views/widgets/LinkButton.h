#pragma once

class QPushButton;
class QString;
class QWidget;

/// A borderless text button in the accent colour ("+2 more", "Close" in a pane), which keeps the accent of the
/// colour table in use through a switch between light and dark.
class LinkButton {
public:
    static QPushButton* make(const QString& text, QWidget* parent);
};
