#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

#include <string>

namespace Kestrel {

// Returns its own object to the pool of `path` `time` seconds after its first frame.
class DelayPush : public Platform::Component {
public:
    std::string path;
    float time = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("path", path);
        v.Field("time", time);
    }

protected:
    void Start() override;

private:
    Platform::Routine PushLater();
};

} // namespace Kestrel
