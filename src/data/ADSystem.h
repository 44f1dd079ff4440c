#pragma once

#include "core/Singleton.h"

#include <functional>
#include <string_view>

namespace Kestrel {

// The advert stub: kept across scene loads, the first instance wins.
class ADSystem : public Singleton<ADSystem> {
public:
    // Marks the state record as having asked for an advert; neither callback is called.
    void LoadAD(std::function<void()> get, std::function<void()> skip, std::string_view text);

protected:
    void Awake() override;
};

} // namespace Kestrel
