#include "ui/UIPool.h"

#include "core/PathData.h"
#include "core/PoolSystem.h"
#include "platform/runtime/Log.h"
#include "ui/UIControlSystem.h"
#include "ui/UIFormBase.h"

namespace Kestrel::UI {

Platform::GameObject* UIPool::Fetch(std::string_view name) {
    return PoolSystem::Get(PathData::_UI::GetPath(name));
}

Platform::GameObject* UIPool::FetchAtLayerOrigin(UIControlSystem* canvas, std::string_view name,
                                                 UICSLayer layer) {
    Platform::GameObject* obj = Fetch(name);
    if (!obj)
        return nullptr;
    MoveIntoLayer(canvas, obj, layer);
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(obj)) {
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
    return obj;
}

Platform::GameObject* UIPool::FetchInLayer(UIControlSystem* canvas, std::string_view path, UICSLayer layer,
                                           Platform::KeepPlacement keep) {
    if (!canvas) {
        Platform::Log::Warning("the UI layers are not made yet, so there is no screen " +
                               PathData::_UI::GetPath(path));
        return nullptr;
    }
    Platform::GameObject* obj = Fetch(path);
    if (obj)
        canvas->SetLayer(obj, layer, keep);
    return obj;
}

void UIPool::DiscardWithout(Platform::GameObject* obj, std::string_view path, std::string_view component) {
    // Left in its layer, the copy would show with nothing to close it.
    Platform::Log::Warning("the root of the screen template " + PathData::_UI::GetPath(path) + " has no " +
                               std::string(component),
                           obj);
    Platform::Object::Destroy(obj);
}

void UIPool::MoveIntoLayer(UIControlSystem* canvas, Platform::GameObject* obj, UICSLayer layer) {
    if (!canvas || !obj)
        return;
    canvas->SetLayer(obj, layer);
    PlaceAtOrigin(obj, Scale::Keep);
}

void UIPool::PlaceAtOrigin(Platform::GameObject* obj, Scale scale) {
    Platform::RectTransform* rect = Platform::RectTransform::Of(obj);
    if (!rect)
        return;
    rect->SetLocalPosition({0, 0, 0});
    if (scale == Scale::Reset)
        rect->SetLocalScale({1, 1, 1});
}

void UIPool::MoveUnder(Platform::GameObject* obj, Platform::GameObject* parent) {
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(obj))
        rect->SetParent(parent, Platform::KeepPlacement::World);
    else
        obj->SetParent(parent);
    PlaceAtOrigin(obj, Scale::Keep);
}

std::shared_ptr<Platform::Sprite> UIPool::Sprite(std::string_view path) {
    return PoolSystem::GetSprite(PathData::_UI::GetSpritePath(path));
}

void UIPool::Return(std::string_view name, Platform::GameObject* obj) {
    if (!obj)
        return;
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool) {
        // Nowhere to keep it; a closed screen must not stay on show.
        Platform::Log::Warning("no object pool keeps the closed screen, so it is destroyed: " +
                                   PathData::_UI::GetPath(name),
                               obj);
        Platform::Object::Destroy(obj);
        return;
    }
    pool->PushObj(PathData::_UI::GetPath(name), obj);
}

void UIPool::ReturnForm(UIFormBase* form, const std::string& name, bool isPush) {
    if (!form)
        return;
    Platform::GameObject* obj = form->gameObject();
    if (!isPush) {
        Platform::Object::Destroy(obj);
        return;
    }
    if (const PoolSystem* pool = PoolSystem::Instance(); pool && pool->IsIdle(obj)) {
        Platform::Log::Warning("the screen is in the object pool already and is not closed again: " +
                                   PathData::_UI::GetPath(name),
                               obj);
        return;
    }
    form->Recycle();
    Return(name, obj);
}

} // namespace Kestrel::UI
