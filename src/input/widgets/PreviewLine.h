#pragma once

#include "core/AppCalendar.h"
#include "events/CalInfo.h"
#include "events/ParsedEvent.h"

#include <QWidget>
#include <optional>

/// What an event line will create: the target calendar (or, in red, that there is none, with the reason in the
/// tip), the date and time, the title and the place. When the whole row does not fit, it is shown without the
/// place; the date never shortens, the title is cut with an ellipsis and its tip holds the full text.
class PreviewLine : public QWidget {
    Q_OBJECT
public:
    PreviewLine(const ParsedEvent& p,
                const std::optional<CalInfo>& target,
                const std::optional<QString>& problem,
                const AppCalendar& calendar,
                QWidget* parent = nullptr);

    /// The date text: "—" without a start; the day (with "（今日）" when the line named no day), then the time
    /// range or "終日".
    QString when() const;
    /// Whether the variant with the place is the one showing.
    bool showsLocation() const;
    QWidget* variant(bool showLocation) const { return showLocation ? m_full : m_short; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// A label-and-value pair; with `keepValue` the value is never cut.
    static QWidget* kv(const QString& label, const QString& value, bool keepValue, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* line(bool showLocation);
    QWidget* targetGroup(QWidget* parent) const;
    void choose();

    ParsedEvent m_p;
    std::optional<CalInfo> m_target;
    std::optional<QString> m_problem;
    AppCalendar m_calendar;
    QWidget* m_full = nullptr;
    QWidget* m_short = nullptr;
};
