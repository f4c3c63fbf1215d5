#pragma once

#include "updates/UpdateFeed.h"
#include "updates/UpdatePhase.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class UpdateModel;
class UpdateView;

/// The update window: one offered version or the outcome of a check, with its release notes and buttons. At most
/// one is open; showing another closes it. The window owns its model, so closing it ends the model and every
/// late handler finds nothing to change.
class UpdateWindow : public QDialog {
    Q_OBJECT
public:
    /// Closes the open update window, then shows a new one in `phase` (or renders it to the snapshot file).
    static void show(const QString& appName,
                     const QString& currentVersion,
                     const UpdateFeed& feed,
                     const std::optional<FeedSource>& source,
                     const UpdatePhase& phase);
    /// Builds the window for `model` (taking it over) without showing it; `dark` picks the colours.
    static UpdateWindow* makeWindow(UpdateModel* model, bool dark);
    /// The open update window, if any.
    static UpdateWindow* current();

    UpdateModel* model() const { return m_model; }
    UpdateView* view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    UpdateWindow(UpdateModel* model, bool dark);

    UpdateModel* m_model;
    UpdateView* m_view;
    static QPointer<UpdateWindow> s_current;
};
