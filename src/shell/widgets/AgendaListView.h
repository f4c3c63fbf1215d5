#pragma once

#include "core/Instant.h"
#include "model/AgendaDay.h"

#include <QList>
#include <QWidget>
#include <optional>

class AgendaDayHeader;
class AppModel;
class QLabel;
class QScrollArea;
class QVBoxLayout;

/// The agenda under the mini month: the coming days that have events, each under a header that stays pinned
/// to the top while its events scroll past. All-day events are chips that wrap onto new rows; timed events are
/// rows with their time span. The list restarts at its top whenever its first day changes. Rows are built a
/// screenful at a time as the list scrolls towards its end, also within a busy day: a full agenda holds thousands
/// of events, and building them all would make every page of the pane wait for rows nobody has scrolled to.
class AgendaListView : public QWidget {
    Q_OBJECT
public:
    explicit AgendaListView(AppModel& model, QWidget* parent = nullptr);

    /// The headers of the days built so far, in order.
    QList<AgendaDayHeader*> headers() const { return m_headers; }
    /// The note shown when nothing is listed (null while days are listed).
    QLabel* emptyNote() const { return m_empty; }
    QScrollArea* scrollArea() const { return m_scroll; }
    /// The header drawn pinned over the list's top, when one is.
    AgendaDayHeader* pinnedHeader() const;

    /// Builds the list again from the model.
    void rebuild();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* section(const AgendaDay& day, QWidget* parent);
    void placePinned();
    /// Builds on until about `items` events more are listed, or the days run out; a day's timed rows may come
    /// over several calls.
    void buildMore(int items);
    bool moreToBuild() const;
    /// Builds more days while the built ones end less than a screen below the visible part.
    void fillView();

    AppModel& m_model;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    AgendaDayHeader* m_pinned = nullptr;
    QList<AgendaDayHeader*> m_headers;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_column = nullptr;
    /// The days to list and how many of them are built.
    QList<AgendaDay> m_days;
    qsizetype m_built = 0;
    /// The last day begun, while its timed rows are not all built: its box, its rows' column and how many.
    QWidget* m_openBox = nullptr;
    QVBoxLayout* m_openContent = nullptr;
    qsizetype m_openTimed = 0;
    std::optional<Instant> m_builtStart;
};
