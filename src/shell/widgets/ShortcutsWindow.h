#pragma once

#include "shell/ShortcutList.h"

#include <QWidget>

class ShortcutsView;

/// The keyboard shortcuts window, identified as "shortcuts": made once and kept, its list built anew and its
/// size set to 720 × 700 each time it is shown.
class ShortcutsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsWindow(QWidget* parent = nullptr);

    static constexpr QSize kCreatedSize{760, 640};
    static constexpr QSize kShownSize{720, 700};

    /// Fills the list and takes the size it has whenever shown.
    void prepare(const QList<ShortcutGroup>& groups);
    ShortcutsView* view() const { return m_view; }

private:
    ShortcutsView* m_view;
};
