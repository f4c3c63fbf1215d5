#pragma once

#include "updates/ReleaseNotesText.h"
#include "updates/StandardMenus.h"

#include <QWidget>

class QTextBrowser;

/// The Help menu's release notes: the bundled notes as styled, selectable text in the module's palette.
class ReleaseNotesWindow : public QWidget {
    Q_OBJECT
public:
    ReleaseNotesWindow(const StandardMenus::Palette& palette, const QList<NoteLine>& lines, bool dark);

    /// Shows the one release-notes window, building it (and reading the notes) the first time.
    static void showReleaseNotes(const StandardMenus::Config& config);
    /// The window `showReleaseNotes` builds, neither kept nor shown.
    static ReleaseNotesWindow* makeReleaseNotesWindow(const StandardMenus::Config& config);

    /// The lines as a rich-text document in the palette's colours; the lines' own text is escaped.
    static QString html(const QList<NoteLine>& lines, const StandardMenus::Palette& palette, bool dark);
    void setDark(bool dark);

private:
    StandardMenus::Palette m_palette;
    QList<NoteLine> m_lines;
    QTextBrowser* m_text;
};
