#include "views/year/widgets/YearView.h"

#include "views/year/widgets/YearCanvas.h"

#include <QResizeEvent>
#include <QScrollBar>

YearView::YearView(AppModel& model, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("year"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    m_canvas = new YearCanvas(model);
    setWidget(m_canvas);
    // The scroll area gives its widget an opaque ground; the months draw on the pane's own.
    m_canvas->setAutoFillBackground(false);
    connect(m_canvas, &YearCanvas::heightChanged, this, [this] { m_canvas->fitWidth(viewport()->width()); });
}

void YearView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The column count follows the width the pane gives; the scroll bar, when shown, takes its share.
    m_canvas->fitWidth(viewport()->width());
}
