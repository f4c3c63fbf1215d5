#pragma once

#include "events/AttendeeCandidate.h"
#include "events/GoogleCalendarBackend.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

/// The editor's section for the extras of an event on a hosted calendar: visibility, attendees with suggestions
/// from the attendee directory, the meeting link and attachments. It edits only the draft's extras, through the
/// binding it is given; loading and sending them are the editor's. While the draft has no extras every control
/// shows the defaults and changes nothing. This edition has no hosted calendar, so no editor shows it.
class HostedSection : public QWidget {
    Q_OBJECT
public:
    /// The draft's extras: read, and write when the draft has some.
    struct Binding {
        std::function<std::optional<GoogleExtras>()> get;
        std::function<void(const GoogleExtras&)> set;
    };
    /// One labelled row in the editor's row style.
    using Row = std::function<QWidget*(const QString& label, QWidget* content)>;

    HostedSection(Binding extras,
                  GoogleLoadState state,
                  bool hasAccess,
                  bool isRecurring,
                  std::function<void()> retry,
                  Row row,
                  QWidget* parent = nullptr);
    ~HostedSection() override;

    /// What automation types into the attendee field 0.3 s after it appears (PLENNA_ATTENDEE); empty for nothing.
    static void setAutomationAttendee(const QString& text);

    void setState(const GoogleLoadState& state);
    /// Shows the draft's extras again after a change from outside.
    void rebuild();

    /// The directory's candidates for the typed text while the field has the focus, present attendees left out.
    QList<AttendeeCandidate> suggestions() const;
    /// Return in the field: the highlighted suggestion, else the typed address.
    void submitAttendee();
    void addCandidate(const AttendeeCandidate& candidate);

    int pick() const { return m_pick; }
    const std::optional<QString>& attendeeError() const { return m_error; }
    QLineEdit* attendeeField() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    QLabel* errorLine() const { return m_errorLine; }
    /// The floating list under the attendee field; null or hidden without suggestions.
    QFrame* suggestionList() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GoogleExtras current() const;
    void change(const std::function<void(GoogleExtras&)>& edit);
    QWidget* content(const GoogleExtras& extras);
    QWidget* attendeeBlock(const GoogleExtras& extras);
    QWidget* meetBlock(const GoogleExtras& extras);
    QWidget* attachmentBlock(const GoogleExtras& extras);
    void typed();
    void showError(const std::optional<QString>& error);
    void showSuggestions();

    Binding m_extras;
    GoogleLoadState m_state;
    bool m_hasAccess;
    bool m_isRecurring;
    std::function<void()> m_retry;
    Row m_row;
    std::optional<QString> m_error;
    int m_pick = 0;
    bool m_focused = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    QLabel* m_errorLine = nullptr;
    QPointer<QFrame> m_list;
};
