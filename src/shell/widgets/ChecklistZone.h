#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

/// One drag-and-drop place of the calendar checklist (a calendar row, an account header or an end zone): it
/// owns a drop line, lights it through the checklist's bookkeeping while a text drag is over it, hands the
/// dropped texts to a handler that accepts or refuses them, and can be dragged as a text payload.
class ChecklistZone : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        /// Reports a drag entering (true) or leaving (false) the zone.
        std::function<void(bool targeted)> track;
        /// Applies a drop of plain texts; false refuses it.
        std::function<bool(const QStringList& texts)> drop;
    };
    ChecklistZone(QString key, Hooks hooks, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    /// Makes the zone (and `alsoFrom`, a child that takes clicks) a drag source of `payload` with that picture.
    void setDragSource(const QString& payload, const QPixmap& preview, QWidget* alsoFrom = nullptr);
    /// Where the drop line lies: its top edge, relative to the zone's top.
    void setLineOffset(int offset) { m_lineOffset = offset; }
    void setLit(bool lit);
    bool isLit() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();

    QString m_key;
    Hooks m_hooks;
    QWidget* m_line = nullptr;
    int m_lineOffset = 0;
    QString m_payload;
    QPixmap m_preview;
    std::optional<QPointF> m_pressAt;
};
