#pragma once

#include "platform/content/Sprite.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UICSLayer.h"
#include "util/Mathc.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kestrel::UI {

class UIControlSystem;
class UIFormBase;

// Fetches UI objects from the object pool by the path scheme "UI/" + name, moves them into a
// layer of the layer canvas it is given and places them there, and gives them back to the pool.
class UIPool {
public:
    enum class Scale { Keep, Reset };

    // The object at "UI/" + name from the pool, or a new copy of its template; nullptr without one.
    static Platform::GameObject* Fetch(std::string_view name);
    // Fetch, then into `layer` of `canvas` at the layer root's origin, scale 1. Without a layer
    // canvas the object stays where the copy was placed.
    static Platform::GameObject* FetchAtLayerOrigin(UIControlSystem* canvas, std::string_view name,
                                                    UICSLayer layer);
    // Fetch, then into `layer` of `canvas`; nullptr, with a warning, without a layer canvas.
    static Platform::GameObject* FetchInLayer(UIControlSystem* canvas, std::string_view path, UICSLayer layer,
                                              Platform::KeepPlacement keep);
    // The T on `obj`; without one the object is destroyed with a warning and nullptr returned.
    template <class T> static T* Take(Platform::GameObject* obj, std::string_view path) {
        if (!obj)
            return nullptr;
        if (T* found = obj->GetComponent<T>())
            return found;
        DiscardWithout(obj, path, Mathc::GetTypeString<T>());
        return nullptr;
    }
    // Moves `obj` under the root of `layer` at the root's origin; nothing without a layer canvas.
    static void MoveIntoLayer(UIControlSystem* canvas, Platform::GameObject* obj, UICSLayer layer);
    static void PlaceAtOrigin(Platform::GameObject* obj, Scale scale);
    // Under `parent`, keeping its screen placement, at the parent's origin.
    static void MoveUnder(Platform::GameObject* obj, Platform::GameObject* parent);
    // A sprite under "UI/Sprite/", shared and not pooled.
    static std::shared_ptr<Platform::Sprite> Sprite(std::string_view path);

    // Returns `obj` to the pool of "UI/" + name; without a pool it is destroyed.
    static void Return(std::string_view name, Platform::GameObject* obj);
    // With `isPush` the form's Recycle runs and its object goes back to the pool of "UI/" + name;
    // otherwise the object is destroyed. A form idle in the pool already is left alone.
    static void ReturnForm(UIFormBase* form, const std::string& name, bool isPush);

private:
    static void DiscardWithout(Platform::GameObject* obj, std::string_view path, std::string_view component);
};

} // namespace Kestrel::UI
