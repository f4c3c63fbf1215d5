#pragma once

#include "notices/widgets/SearchPanel.h"

#include <QTimer>
#include <QWidget>

class AppModel;
class QLineEdit;
class QToolButton;

/// The header's search field: a 200 × 30 capsule with the glyph, the text and a clear button. The model's
/// search runs 250 ms after the last change of the text; Return goes to the first result (or closes the search
/// once a result was shown), the arrows step through the results, Escape clears.
class SearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 250;

    explicit SearchField(AppModel& model, QWidget* parent = nullptr);

    /// Puts a field into the pane's "searchSlot" and its results panel over the pane.
    static SearchField* install(QWidget& pane, AppModel& model, SearchPanel::MenuFactory menu = {});

    QLineEdit* edit() const { return m_edit; }
    void focusField();
    void submit();
    /// +1 down, -1 up; false when there are no results to step through.
    bool step(int by);
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged();

    AppModel& m_model;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_clear = nullptr;
    QTimer m_pending;
};
