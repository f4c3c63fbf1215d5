#include "model/Feedback.h"

#include <QPointer>

Feedback::Feedback(QObject* parent) : QObject(parent) {}

void Feedback::show(const std::optional<Flash>& flash)
{
    if (m_flash != flash) {
        m_flash = flash;
        Q_EMIT changed();
    }
    QPointer<Feedback> self(this);
    m_timer.schedule(m_flash, [self](const QUuid& id) {
        // A newer line cancels this job; the id check keeps an older job from clearing a newer line anyway.
        if (self && self->m_flash && self->m_flash->id == id)
            self->show(std::nullopt);
    });
}
