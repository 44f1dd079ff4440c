#pragma once

#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatingBase.h"
#include "ui/UISystemBase.h"

#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace Kestrel::UI::Floating {

// Hands out floating elements by the caller's id and places them on every UI update; what is
// still registered when the UI recycles is destroyed.
class UIFloatingSystem : public UISystemBase {
public:
    std::map<std::string, Platform::Ref<UIFloatingBase>, std::less<>> Floatings;

    void Init() override;
    // The element registered under `id`, else a new one of the template "UI/" + `type`
    // registered under `id`; nullptr without such a template.
    UIFloatingBase* GetFloating(const std::string& id, std::string_view type, UICSLayer layer);
    // Forgets `id`; the element returns itself to the pool.
    void PushFloating(std::string_view id);
    void VSUpdate() override;
    // The elements follow the pointer or their targets, which move only in frames, and the frame
    // after one that moved anything runs anyway.
    double SecondsUntilFrameWork() const override { return std::numeric_limits<double>::infinity(); }
    void Recycle() override { Clear(); }
    void RecyclePlayer() override { Clear(); }
    // Destroys every registered element and empties the registry.
    void Clear();
};

} // namespace Kestrel::UI::Floating
