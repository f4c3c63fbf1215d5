/*
 * Runs an export or import of the settings from two buttons and reports the outcome on a line
 * beneath them. A click calls the stored run with the model and the row's window; a returned
 * result goes to show(), which keeps it, sets the text and its tone, and decides whether the undo
 * button appears. A run that returns nothing leaves the earlier outcome in place. Whether undo can
 * be pressed is a separate matter, read from the model each time its undo history changes.
 */
#include "settings/widgets/SettingsTransferRow.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/widgets/SettingsText.h"
#include "settings/widgets/SettingsTransferDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This edition keeps no hosted-calendar credentials, so the note names none.
QString note()
{
    return L(QStringLiteral(
                 "セット・色・テンプレート・この画面の設定を1つのファイルに書き出します。%@非表示の予定は含まれません。"
                 "読み込むと今の設定をすべて置き換えます（直後なら「取り消す」で元に戻せます）"),
             QString());
}

} // namespace

// Delegates so that the new control widget has a name: the base class takes it in the initialiser
// list, and the body of the other constructor then fills it.
SettingsTransferRow::SettingsTransferRow(AppModel& model, Run runExport, Run runImport, QWidget* parent)
    : SettingsTransferRow(model, std::move(runExport), std::move(runImport), new QWidget, parent)
{
}

// An empty run is replaced by the file dialogs here, so the click handlers can call either one
// without testing it.
SettingsTransferRow::SettingsTransferRow(
    AppModel& model, Run runExport, Run runImport, QWidget* control, QWidget* parent)
    : SettingRow(L(QStringLiteral("設定のファイル")), note(), control, parent), m_model(model),
      m_runExport(runExport ? std::move(runExport) : Run(&SettingsTransferDialogs::runExport)),
      m_runImport(runImport ? std::move(runImport) : Run(&SettingsTransferDialogs::runImport))
{
    auto* stack = new QVBoxLayout(control);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_export = new QPushButton(L(QStringLiteral("書き出す…")));
    m_import = new QPushButton(L(QStringLiteral("読み込む…")));
    buttons->addWidget(m_export);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    stack->addLayout(buttons);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    m_line = SettingsText::label(QStringLiteral(" "), UIType::note(), SettingsText::Tone::Secondary);
    line->addWidget(m_line, 1);
    m_undo = new QPushButton;
    auto* undoLabel = new QHBoxLayout(m_undo);
    undoLabel->setContentsMargins(8, 0, 8, 0);
    undoLabel->setSpacing(4);
    undoLabel->addWidget(new MIcon(QStringLiteral("undo"), 16));
    auto* undoText = new QLabel(L(QStringLiteral("取り消す")));
    undoLabel->addWidget(undoText);
    // QPushButton takes its size hint from its own text and icon, not from a layout placed on it,
    // so the width comes from the layout.
    m_undo->setMinimumWidth(undoLabel->sizeHint().width());
    m_undo->hide();
    line->addWidget(m_undo);
    stack->addLayout(line);

    connect(m_export, &QPushButton::clicked, this, [this] {
        if (const std::optional<Flash> r = m_runExport(m_model, window()))
            show(r);
    });
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (const std::optional<Flash> r = m_runImport(m_model, window()))
            show(r);
    });
    connect(m_undo, &QPushButton::clicked, this, [this] {
        if (m_result && m_result->undoEventID)
            m_model.undo(*m_result->undoEventID);
        // After an undo the line shows the model's flash, which also replaces the stored result
        // and with it the undo id.
        show(m_model.flash());
    });
    connect(&m_model, &AppModel::undoHistoryChanged, this, &SettingsTransferRow::refreshUndo);
}

void SettingsTransferRow::show(const std::optional<Flash>& result)
{
    m_result = result;
    // A space keeps the line's height while there is nothing to say.
    m_line->setText(result ? result->text : QStringLiteral(" "));
    SettingsText::setTone(m_line,
                          result && result->kind == Flash::Kind::Error ? SettingsText::Tone::Error
                                                                       : SettingsText::Tone::Secondary);
    // Visible means that this result has an undo id; refreshUndo() then greys the button when the
    // model has nothing to undo.
    m_undo->setVisible(result && result->undoEventID);
    refreshUndo();
}

void SettingsTransferRow::refreshUndo()
{
    m_undo->setEnabled(m_model.canUndo());
}
