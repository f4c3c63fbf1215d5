#pragma once

#include "updates/UpdatePhase.h"
#include "updates/UpdateReleaseNotes.h"
#include "updates/widgets/UpdatePalette.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class UpdateButton;
class UpdateModel;

/// The update window's content: the app's icon with a headline and a subtitle, then what the phase shows (the
/// release notes, the progress, an error) and the phase's buttons. It follows the model: a change of phase or
/// notes lays it out anew.
class UpdateView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 560;

    UpdateView(UpdateModel* model, bool dark, QWidget* parent = nullptr);

    /// The button that answers Return, and the one that answers Escape; null when the phase has none.
    UpdateButton* defaultButton() const { return m_default; }
    UpdateButton* escapeButton() const { return m_escape; }
    bool isDark() const { return m_dark; }

    /// A byte count as the desktop writes file sizes in decimal units ("3.1 MB").
    static QString size(qint64 bytes);
    /// The offer's subtitle: the offered and the running version, and what the update brings along or where to
    /// get it.
    static QString offerSubtitle(const UpdateModel& model);
    static QString offerSubtitle(const QString& appName,
                                 const QString& offered,
                                 const QString& current,
                                 bool canInstall,
                                 const QList<UpdateReleaseNote>& notes);
    static QString headline(const UpdateModel& model);
    static QString subtitle(const UpdateModel& model);

Q_SIGNALS:
    /// The content was laid out anew; the window fits itself to it.
    void rebuilt();

private:
    void rebuild();
    QWidget* header();
    void addPhaseContent(QBoxLayout* column);
    QWidget* notesBox();
    QWidget* errorBox();
    QWidget* autoInstallBox();
    QLabel* label(const QString& text, double size, const QColor& color, QFont::Weight weight = QFont::Normal);
    UpdateButton* button(const QString& text, int kind, void (UpdateModel::*action)());

    QPointer<UpdateModel> m_model;
    bool m_dark;
    UpdatePalette m_p;
    UpdateButton* m_default = nullptr;
    UpdateButton* m_escape = nullptr;
    // What the current layout shows, so that a change of the switch alone does not lay it out again.
    UpdatePhase m_shownPhase;
    bool m_shownNotesLoaded = false;
    qsizetype m_shownNotes = -1;
};
