/*
 * Lists the stored templates under a heading and a usage note, one row for each, or a single line
 * when there are none. Model changes to settings or calendars are passed to m_later, whose
 * callback is rebuild(); the constructor calls rebuild() itself for the first fill. Only the inner
 * m_rows layout is emptied and refilled, so heading and note stay.
 */
#include "settings/widgets/TemplateList.h"

#include "core/L.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/widgets/SettingsText.h"
#include "settings/widgets/TemplateRow.h"

#include <QLabel>
#include <QVBoxLayout>

TemplateList::TemplateList(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("templates"));
    setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        SettingsText::label(L(QStringLiteral("テンプレート")), UIType::heading(), SettingsText::Tone::Primary));
    column->addWidget(SettingsText::label(
        L(QStringLiteral(
            "よく使う予定のテンプレートです。予定を右クリックして「テンプレートにする」で追加し、「ファイル」 → "
            "「テンプレートから新規」（Ctrl+Alt+1〜9）で使います。")),
        UIType::note(),
        SettingsText::Tone::Tertiary));
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    connect(&m_model, &AppModel::settingsChanged, this, [this] { m_later.request(); });
    // Rows show their calendar's colour, so a calendar change makes them stale too.
    connect(&m_model, &AppModel::calendarsChanged, this, [this] { m_later.request(); });
    rebuild();
}

void TemplateList::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater() keeps the old row alive until the event loop runs; hiding it stops it
            // from showing among the new rows meanwhile.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Cleared before the early return below, so that rows() is empty when no template is left.
    m_rowWidgets.clear();
    const QList<EventTemplate>& templates = m_model.templates();
    if (templates.isEmpty()) {
        QLabel* none = SettingsText::label(
            L(QStringLiteral("まだテンプレートはありません")), UIType::body(), SettingsText::Tone::Secondary);
        none->setContentsMargins(0, 6, 0, 6);
        m_rows->addWidget(none);
        return;
    }
    m_rows->addSpacing(4);
    for (int i = 0; i < templates.size(); ++i) {
        // The position is passed along because the row derives its shortcut hint from it.
        auto* row = new TemplateRow(m_model, templates.at(i), i);
        m_rowWidgets.append(row);
        m_rows->addWidget(row);
    }
}
