/*
 * Renders the release notes as HTML in a text browser and keeps one window for them.
 * showReleaseNotes() builds the window through makeReleaseNotesWindow() the first time and
 * afterwards only passes it the current light or dark scheme. The window keeps its palette and
 * lines, so setDark() can render them again without reading the notes anew.
 */
#include "updates/widgets/ReleaseNotesWindow.h"

#include "kit/widgets/Theme.h"
#include "updates/widgets/ModuleWindow.h"

#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The mask drops bits above the 24 colour bits, and the zero padding keeps six digits: 0x0A0B0C
// gives "#0a0b0c", not "#a0b0c".
QString hex(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QPointer<ReleaseNotesWindow>& notesWindow()
{
    static QPointer<ReleaseNotesWindow> window;
    return window;
}

} // namespace

ReleaseNotesWindow::ReleaseNotesWindow(const StandardMenus::Palette& palette, const QList<NoteLine>& lines, bool dark)
    : m_palette(palette), m_lines(lines), m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("releaseNotes"));
    setWindowTitle(StandardMenus::L(QStringLiteral("改定履歴")));
    // CustomizeWindowHint limits the title bar to the hints listed here, so no minimise button is
    // asked for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::CustomizeWindowHint);
    setMinimumSize(420, 320);
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setOpenLinks(false);
    m_text->document()->setDocumentMargin(24);
    layout->addWidget(m_text);
    // The text is first filled in here; setDark() needs m_text, m_palette and m_lines to be set
    // already.
    setDark(dark);
}

void ReleaseNotesWindow::setDark(bool dark)
{
    const QColor ground = QColor::fromRgb(dark ? m_palette.groundDark : m_palette.groundLight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ground);
    pal.setColor(QPalette::Base, ground);
    pal.setColor(QPalette::Text, QColor::fromRgb(dark ? m_palette.inkDark : m_palette.inkLight));
    setPalette(pal);
    m_text->setPalette(pal);
    // The colours are written into the HTML itself, so a new palette alone would not recolour the
    // text.
    m_text->setHtml(html(m_lines, m_palette, dark));
}

QString ReleaseNotesWindow::html(const QList<NoteLine>& lines, const StandardMenus::Palette& p, bool dark)
{
    const QString ink = hex(dark ? p.inkDark : p.inkLight);
    const QString sub = hex(dark ? p.subDark : p.subLight);
    QString out = QStringLiteral("<html><body style=\"color:%1;\">").arg(ink);
    bool first = true;
    for (const NoteLine& line : lines) {
        // Escaped before it enters the markup, so a "<" in a note shows as a character and starts
        // no tag.
        const QString text = line.text.toHtmlEscaped();
        // 8 points between lines; a heading gets 10 more above it.
        const int above = first ? 0 : line.kind == NoteLine::Kind::Heading ? 18 : 8;
        // A lead, a heading and an item in that order get 0, 18 and 8 pixels above them.
        first = false;
        switch (line.kind) {
        case NoteLine::Kind::Lead:
            // The colour and the text go in through one arg() call, which replaces both places at
            // once. A "%1" or "%2" inside a note therefore stays as written; the same holds for
            // the other kinds.
            out +=
                QStringLiteral("<p style=\"margin:%1px 0 0 0; font-size:13px; color:%2; white-space:pre-wrap;\">%3</p>")
                    .arg(above)
                    .arg(sub, text);
            break;
        case NoteLine::Kind::Heading:
            out += QStringLiteral("<p style=\"margin:%1px 0 0 0; font-size:16px; font-weight:600; color:%2;\">%3</p>")
                       .arg(above)
                       .arg(ink, text);
            break;
        case NoteLine::Kind::Item:
            // A table keeps the bullet in a column of its own, so wrapped lines align with the
            // text and not under the bullet.
            out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:%1px;\"><tr>"
                                  "<td style=\"font-size:14px; color:%2; padding-right:6px;\">・</td>"
                                  "<td style=\"font-size:14px; color:%3;\">%4</td></tr></table>")
                       .arg(above)
                       .arg(sub, ink, text);
            break;
        }
    }
    return out + QStringLiteral("</body></html>");
}

ReleaseNotesWindow* ReleaseNotesWindow::makeReleaseNotesWindow(const StandardMenus::Config& config)
{
    return new ReleaseNotesWindow(config.palette.value_or(StandardMenus::Palette()),
                                  ReleaseNotesText::load(ReleaseNotesText::bundledPath()),
                                  Theme::scheme() == Theme::Scheme::Dark);
}

void ReleaseNotesWindow::showReleaseNotes(const StandardMenus::Config& config)
{
    QPointer<ReleaseNotesWindow>& window = notesWindow();
    if (!window) {
        window = makeReleaseNotesWindow(config);
        ModuleWindow::centre(window);
    } else {
        // The scheme may have changed since the window was built. The config of this call is not
        // used.
        window->setDark(Theme::scheme() == Theme::Scheme::Dark);
    }
    ModuleWindow::bringForward(window);
}
