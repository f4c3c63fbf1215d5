/*
 * Connects three pickers to the model: each pick is written to the model first, then refresh()
 * reads the stored values back into all the pickers. The theme and the text size go into the local
 * preferences, the colour mood through its own setter. The pickers therefore show what the model
 * holds and not merely what was clicked.
 */
#include "settings/widgets/AppearancePane.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "settings/widgets/ColorPresetPicker.h"
#include "settings/widgets/SegmentChoice.h"
#include "settings/widgets/SettingRow.h"

AppearancePane::AppearancePane(AppModel& model, QWidget* parent) : SettingsPane(parent), m_model(model)
{
    QStringList themes;
    for (LocalPrefs::Theme t : LocalPrefs::themes())
        themes << LocalPrefs::label(t);
    m_theme = new SegmentChoice(themes, [this](int i) {
        // The button index is a position in LocalPrefs::themes(), the list the labels came from,
        // so the order of both must stay the same. An index outside it falls back to Auto.
        m_model.setLocal([i](LocalPrefs& l) { l.theme = LocalPrefs::themes().value(i, LocalPrefs::Theme::Auto); });
        refresh();
    });
    add(new SettingRow(
        L(QStringLiteral("外観")),
        L(QStringLiteral("自動はデスクトップの設定（ライト・ダーク）に従います。このコンピュータだけの設定です")),
        m_theme));
    addDivider();

    QStringList sizes;
    for (LocalPrefs::TextSize s : LocalPrefs::textSizes())
        sizes << LocalPrefs::label(s);
    m_size = new SegmentChoice(sizes, [this](int i) {
        m_model.setLocal(
            [i](LocalPrefs& l) { l.textSize = LocalPrefs::textSizes().value(i, LocalPrefs::TextSize::Standard); });
        refresh();
    });
    add(new SettingRow(L(QStringLiteral("文字の大きさ")), L(QStringLiteral("このコンピュータだけの設定です")), m_size));
    addDivider();

    m_preset = new ColorPresetPicker([this](ColorPreset preset) {
        m_model.setColorPreset(preset);
        refresh();
    });
    add(new SettingRow(
        L(QStringLiteral("カレンダーの色の雰囲気")),
        L(QStringLiteral("色を個別に変更するときは、設定の「カレンダーとリスト」でカレンダーを右クリックして"
                         "「色を変更…」を選択してください")),
        m_preset));
    // Covers colour changes made elsewhere. The pane does not listen for local preference changes,
    // which is why the theme and size callbacks call refresh() themselves.
    connect(&m_model, &AppModel::calendarsChanged, this, &AppearancePane::refresh);
    refresh();
}

void AppearancePane::refresh()
{
    const LocalPrefs& local = m_model.local();
    // The way back from value to index uses the same list; a value not in it gives -1.
    m_theme->select(static_cast<int>(LocalPrefs::themes().indexOf(local.theme)));
    m_size->select(static_cast<int>(LocalPrefs::textSizes().indexOf(local.textSize)));
    m_preset->setSamples(m_model.sampleColors());
    m_preset->setSelected(m_model.colorPreset());
}
