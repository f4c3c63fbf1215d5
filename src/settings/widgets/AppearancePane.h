#pragma once

#include "settings/widgets/SettingsPane.h"

class AppModel;
class ColorPresetPicker;
class SegmentChoice;

/// The appearance tab: the theme and the text size of this computer, and the shared colour mood.
class AppearancePane : public SettingsPane {
    Q_OBJECT
public:
    explicit AppearancePane(AppModel& model, QWidget* parent = nullptr);

    void refresh();
    SegmentChoice* themeChoice() const { return m_theme; }
    SegmentChoice* sizeChoice() const { return m_size; }
    ColorPresetPicker* presetPicker() const { return m_preset; }

private:
    AppModel& m_model;
    SegmentChoice* m_theme;
    SegmentChoice* m_size;
    ColorPresetPicker* m_preset;
};
