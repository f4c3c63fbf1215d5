/*
 * Every way of printing ends in paintPage, which renders the live widget through a scaled painter.
 * print wraps it for a QPrinter and serves both the dialog and the PDF, while pageImage calls it
 * on a bitmap. The colours are application-wide state, so they are switched just before the render
 * and put back when paintPage returns.
 */
#include "shell/widgets/MainPrinter.h"

#include "kit/widgets/Theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>

namespace {

// Switches to the light colours for as long as it lives.
class LightWhilePrinting {
public:
    // The old scheme and palette are taken before anything changes. With the light scheme already
    // on, both constructor and destructor do nothing.
    LightWhilePrinting() : m_before(Theme::scheme()), m_palette(QApplication::palette())
    {
        if (m_before == Theme::Scheme::Light)
            return;
        // The table first: views that take their colours again on the palette change read the light one.
        Theme::setScheme(Theme::Scheme::Light);
        QApplication::setPalette(QApplication::style()->standardPalette());
        // Delivers the queued events now, so widgets that react to the change through the event
        // loop have done so before the render.
        QApplication::processEvents();
    }
    ~LightWhilePrinting()
    {
        if (m_before == Theme::Scheme::Light)
            return;
        Theme::setScheme(m_before);
        QApplication::setPalette(m_palette);
        QApplication::processEvents();
    }
    // A copy would restore the appearance a second time, so copying is ruled out.
    LightWhilePrinting(const LightWhilePrinting&) = delete;
    LightWhilePrinting& operator=(const LightWhilePrinting&) = delete;

private:
    Theme::Scheme m_before;
    QPalette m_palette;
};

} // namespace

namespace MainPrinter {

void paintPage(QWidget& content, QPainter& painter, const QRectF& page)
{
    const QSizeF size = content.size();
    if (size.isEmpty())
        return;
    const LightWhilePrinting light;
    // Fit to the page both ways, keeping the proportions.
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    // The smaller ratio wins: content of 1360 × 820 on a page of 2720 × 1230 gives min(2, 1.5) =
    // 1.5, so it covers 2040 × 1230 from the top left corner and the rest stays blank.
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    content.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    painter.restore();
}

QImage pageImage(QWidget& content, int dpi)
{
    const QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the margins are not painted later.
    image.fill(Qt::white);
    QPainter painter(&image);
    // This rectangle starts at the margins, since the image covers the whole sheet.
    paintPage(content, painter, layout.paintRectPixels(dpi));
    return image;
}

void print(QWidget& content, QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The printer's painter already has its origin at the corner of the printable area, so only
    // the size is passed on; the margin offset would count twice.
    paintPage(content, painter, QRectF(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    painter.end();
}

void runDialog(QWidget& window, QWidget& content)
{
    // On the heap because open() returns at once and the printer has to outlive this function. The
    // dialog is deleted on closing, and its destroyed signal then frees the printer.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    auto* dialog = new QPrintDialog(printer, &window);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With content as the context object, the connection goes away if content is destroyed first.
    QObject::connect(dialog, &QDialog::accepted, &content, [printer, &content] { print(content, *printer); });
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
}

bool toPdf(QWidget& content, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    print(content, printer);
    // print reports no result, so the file's size decides; a missing file counts as 0.
    return QFileInfo(path).size() > 0;
}

} // namespace MainPrinter
