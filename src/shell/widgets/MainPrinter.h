#pragma once

class QImage;
class QPainter;
class QPrinter;
class QRectF;
class QString;
class QWidget;

/// Prints the calendar window's content: the whole of it scaled onto one landscape page, in the light
/// appearance whatever the window shows, which it gets back afterwards.
namespace MainPrinter {

/// Paints `content` fitted into `page` in the light appearance.
void paintPage(QWidget& content, QPainter& painter, const QRectF& page);
/// The page as it prints, on white paper: an A4 landscape sheet at `dpi`.
QImage pageImage(QWidget& content, int dpi);
/// Sets the page up (landscape) and paints `content` onto it.
void print(QWidget& content, QPrinter& printer);
/// The print dialog over `window`, then printing when it is accepted.
void runDialog(QWidget& window, QWidget& content);
/// Prints to a PDF file; false when the file cannot be written.
bool toPdf(QWidget& content, const QString& path);

} // namespace MainPrinter
