#pragma once

#include <QScrollArea>

class AppModel;
class YearCanvas;

/// The year mode of the calendar pane: the twelve months of the anchor's year as small month calendars in a
/// vertically scrolling grid of three or four columns, each day filled by how many events it holds.
class YearView : public QScrollArea {
    Q_OBJECT
public:
    explicit YearView(AppModel& model, QWidget* parent = nullptr);

    YearCanvas* canvas() const { return m_canvas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    YearCanvas* m_canvas = nullptr;
};
