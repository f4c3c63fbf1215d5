#pragma once

#include <QStringList>
#include <QToolButton>
#include <functional>

/// The small button laid over the notes: it opens the only link found, or pops up a menu of all of them. It
/// also opens links for the URL field's "開く" button; every link leaves through `open`.
class NotesLinks : public QToolButton {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString&)>;

    explicit NotesLinks(QWidget* parent = nullptr);

    /// Hidden without links; "開く" for one, "開く（n）" with a menu for several.
    void setLinks(const QStringList& links);
    const QStringList& links() const { return m_links; }
    /// The pop-up menu of several links; null while there is at most one.
    QMenu* linkMenu() const { return m_linkMenu; }

    /// Opens a link with the desktop's handler for its scheme (browser, mail program); failures are not reported.
    static void open(const QString& link);
    /// Replaces the desktop handler (tests); none restores it.
    static void setOpener(Opener opener);
    /// The "open_in_new" or "expand_more" icon in `color`.
    static QIcon icon(const QString& name, const QColor& color);

private:
    void applyLook();
    void pressed();

    QStringList m_links;
    QMenu* m_linkMenu = nullptr;
};
