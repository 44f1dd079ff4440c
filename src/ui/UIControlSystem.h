#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormBase.h"
#include "ui/UIStateControl.h"

#include <limits>
#include <map>
#include <string>

namespace Kestrel::UI {

// The layer canvas: one root object per UI layer under one canvas. Everything the UI system
// fetches is moved under the root of its caller's layer; the four game layers are shown and
// hidden together.
class UIControlSystem : public UIFormBase {
public:
    Platform::Ref<Platform::GameObject> LayerNone;
    Platform::Ref<Platform::GameObject> LayerFloatingBefore;
    Platform::Ref<Platform::GameObject> LayerPlayerBefore;
    Platform::Ref<Platform::GameObject> LayerPlayer;
    Platform::Ref<Platform::GameObject> LayerFloating;
    Platform::Ref<Platform::GameObject> LayerPlayerEnd;
    Platform::Ref<Platform::GameObject> LayerCursor;
    // The first child of the floating layer, under every screen placed there: a catcher of taps
    // over the room and the lower layers, shown while the story has the
    // screen: a tap then reaches the story's screens or nothing, never the room beneath them.
    Platform::Ref<Platform::GameObject> RoomInputHold;
    Platform::Ref<UIStateControl> stateControl;
    // Its size is the UI area that screens are fitted into.
    Platform::Ref<Platform::RectTransform> CanvasTF;
    // The layer roots by layer name, built at creation.
    std::map<std::string, Platform::Ref<Platform::GameObject>, std::less<>> Layers;

    // The root of `layer`; nullptr (logged as a template error) when the template lacks it.
    Platform::GameObject* LayerRoot(UICSLayer layer) const;
    // Moves `obj` under the root of `layer`, keeping its place on the screen (or, for a caller
    // that places it anew, its local values, which is cheaper).
    void SetLayer(Platform::GameObject* obj, UICSLayer layer,
                  Platform::KeepPlacement keep = Platform::KeepPlacement::World);
    void SetLayerState(bool state, UICSLayer layer);
    // Shows or hides the four game layers.
    void SetLayerGame(bool state);
    void InitPlayer() { SetLayerGame(true); }
    // Holds taps off the room (and the layers under the floating one), or lets them through again.
    void HoldRoomInput(bool held);
    bool IsRoomInputHeld() const;

    void Init() override;
    void Refresh() override;
    void VSUpdate() override;
    // Its state control does nothing per frame yet.
    double SecondsUntilFrameWork() const override { return std::numeric_limits<double>::infinity(); }
    void Recycle() override;
    // The layer canvas is never closed; the UI system destroys it when it recycles.
    void OnClose() override {}

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
};

} // namespace Kestrel::UI
