#pragma once

#include "platform/content/FieldVisitor.h"

#include <string>

namespace Kestrel::Data {

// One line of a plot.
struct DataPlotItem {
    std::string Text;
    // Seconds per character while the line is typed out.
    float TypeInterval = 0.08f;
    // Seconds after the line is complete before the plot goes on by itself.
    float WaitAfter = 1.2f;
    bool ClickFastShow = true;
    bool AutoPlay = true;
    // A sound under "Audio/"; empty plays nothing.
    std::string AppearAudio;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Text", Text);
        v.Field("TypeInterval", TypeInterval);
        v.Field("WaitAfter", WaitAfter);
        v.Field("ClickFastShow", ClickFastShow);
        v.Field("AutoPlay", AutoPlay);
        v.Field("AppearAudio", AppearAudio);
    }
};

} // namespace Kestrel::Data
