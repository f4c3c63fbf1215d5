#pragma once

#include <QWidget>

/// A note centred in all the space it is given, in the body font and the secondary colour. The text comes
/// translated from the caller.
class CenterNote : public QWidget {
    Q_OBJECT
public:
    explicit CenterNote(const QString& text, QWidget* parent = nullptr);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
