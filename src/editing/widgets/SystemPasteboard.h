#pragma once

#include "editing/Pasteboard.h"

#include <QObject>

/// The desktop's clipboard. The toolkit has no change count, so one is kept here: it rises on every change the
/// clipboard reports (the desktop tells the app when another program takes the clipboard) and on the app's own
/// writes.
class SystemPasteboard : public QObject, public Pasteboard {
    Q_OBJECT

public:
    explicit SystemPasteboard(QObject* parent = nullptr);

    int changeCount() const override { return m_count; }
    void writeText(const QString& text) override;

private:
    int m_count = 0;
};
