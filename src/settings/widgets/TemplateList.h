#pragma once

#include "shell/widgets/ShellParts.h"

#include <QList>
#include <QWidget>

class AppModel;
class QVBoxLayout;
class TemplateRow;

/// The events tab's list of event templates: every template with its edit and delete buttons, in stored
/// order. Templates are made from events, not here.
class TemplateList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 620;

    explicit TemplateList(AppModel& model, QWidget* parent = nullptr);

    const QList<TemplateRow*>& rows() const { return m_rowWidgets; }
    void rebuild();

private:
    AppModel& m_model;
    QVBoxLayout* m_rows;
    QList<TemplateRow*> m_rowWidgets;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
