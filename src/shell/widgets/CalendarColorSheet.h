#pragma once

#include "events/CalInfo.h"
#include "shell/widgets/ShellParts.h"

#include <QDialog>
#include <QList>

class AppModel;
class ColorTile;
class QGridLayout;
class QHBoxLayout;

/// The sheet in which the user picks one calendar's colour in this app: the sixteen palette colours and the
/// calendar's original colour. A click is stored at once and the sheet stays open; the mark follows the stored
/// colour, so a refused write leaves it where it was.
class CalendarColorSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 460;

    CalendarColorSheet(AppModel& model, const CalInfo& cal, QWidget* parent = nullptr);

    /// Shows the sheet over `window`; it goes away when closed.
    static CalendarColorSheet* open(AppModel& model, const CalInfo& cal, QWidget* window);

    /// The palette tiles in palette order, then the original colour's tile.
    const QList<ColorTile*>& tiles() const { return m_tiles; }
    /// The palette index whose colour text is stored for the calendar, exactly; -1 for the original colour
    /// (nothing stored); none when another text is stored.
    std::optional<int> markedIndex() const;

private:
    void rebuild();

    AppModel& m_model;
    CalInfo m_cal;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_reset = nullptr;
    QList<ColorTile*> m_tiles;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
