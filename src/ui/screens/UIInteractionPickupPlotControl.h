#pragma once

#include "data/DataPlot.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"
#include "ui/interaction/UIInteractionItemPickup.h"

#include <memory>
#include <string>

namespace Kestrel {

// Plays a story sequence on the plot screen after the item pickup beside it took its item, by
// default once the pickup's tip is closed.
class UIInteractionPickupPlotControl : public Platform::Component {
public:
    // Empty: the plot found for `plotId`.
    std::shared_ptr<Data::DataPlot> plotData;
    std::string plotId;
    UI::UICSLayer layer = UI::UICSLayer::LayerFloating;
    bool waitPickupTipClose = true;
    // When not waiting for a tip, play at once.
    bool playWhenNoTip = true;
    bool playOnlyOnce = true;
    // The pickup on the same object when empty.
    Platform::Ref<UIInteractionItemPickup> pickup;

    bool HasPlayed() const { return hasPlayed; }
    // Plays the plot (once, with playOnlyOnce); a missing plot, UI system or plot screen is
    // logged and leaves it unplayed.
    void PlayPlot();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("plotData", plotData);
        v.Field("plotId", plotId);
        v.Field("layer", layer);
        v.Field("waitPickupTipClose", waitPickupTipClose);
        v.Field("playWhenNoTip", playWhenNoTip);
        v.Field("playOnlyOnce", playOnlyOnce);
        v.Field("pickup", pickup);
    }

protected:
    void Awake() override { FindPickup(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindPickup();
    void OnPicked();

    bool hasPlayed = false;
};

} // namespace Kestrel
