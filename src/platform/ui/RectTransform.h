#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UIParts.h"

#include <array>

namespace Platform {

enum class RectAxis { Horizontal, Vertical };
// What a move to another parent keeps: the local values (anchored position, scale) or the place
// and size on the screen.
enum class KeepPlacement { Local, World };

// The rectangle every UI object carries. Its size and position follow the parent's
// rectangle through the anchors; world space is screen pixels, origin bottom left,
// y up. A root canvas drives its own rectangle to cover the screen.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    // Both anchors at once, the common case of stretched or pinned rectangles.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    // The pivot's offset from the anchor reference point.
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    // Size beyond the anchors' span: the whole size when the anchors meet.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size on one axis keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const;

    // The pivot in the parent's local space.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 v);
    Vector3 LocalScale() const;
    // UI drawing has no depth: z is always 1.
    void SetLocalScale(Vector3 v) { localScale_ = Vector2{v.x, v.y}; }

    // The pivot in world space (screen pixels).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The rectangle in world space.
    Rect WorldRect() const;

    // Whether a screen point lies inside the world rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // The local point (relative to the pivot) of a screen point.
    Vector2 ScreenPointToLocalPoint(Vector2 screen) const;

    // Moves the object under `parent` as GameObject::SetParent does (misuse is logged there and
    // changes nothing). KeepPlacement::World then sets the position and scale so that the object
    // stays where it was on the screen, at the same size.
    void SetParent(GameObject* parent, KeepPlacement keep);

    // The parent object's rectangle, nullptr at a root.
    RectTransform* ParentRect() const;
    // The size this rectangle takes inside a parent of `parentSize` (the screen at a root).
    Vector2 SizeInParent(Vector2 parentSize) const { return SizeInParent(parentSize, Parts()); }
    // The same for callers that looked this object's parts up already.
    Vector2 SizeInParent(Vector2 parentSize, const UIParts& parts) const;
    Vector2 ParentSize() const;

    // The object's rectangle, found faster than a component search: UI objects carry it first.
    static RectTransform* Of(const GameObject* object);

    // The UI components on this object, looked up once and kept until the object's
    // components change.
    const UIParts& Parts() const;

    void Fields(FieldVisitor& v);

private:
    struct ParentSpace {
        Vector2 min; // the parent rectangle's lower-left corner in its local space
        Vector2 size;
        Vector3 worldPosition;
        Vector3 worldScale{1, 1, 1};
    };
    // Where the rectangle sits in a parent: its size, its pivot's local position, its scale.
    struct Placement {
        Vector2 size;
        Vector3 localPosition;
        Vector3 scale{1, 1, 1};
        Vector2 pivot;
    };
    friend class UIFrameBuilder;

    ParentSpace GetParentSpace() const;
    // A root canvas lays its rectangle over the whole screen at its scale.
    Placement PlaceIn(Vector2 parentMin, Vector2 parentSize) const {
        return PlaceIn(parentMin, parentSize, Parts());
    }
    // For walks that looked the parts up already.
    Placement PlaceIn(Vector2 parentMin, Vector2 parentSize, const UIParts& parts) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    float z_ = 0;
    Vector2 sizeDelta_{100, 100};
    Vector2 localScale_{1, 1};
    mutable UIParts parts_;
    // The parent's rectangle as last found, valid while the object keeps that parent.
    mutable const GameObject* cachedParentObject_ = nullptr;
    mutable Ref<RectTransform> cachedParent_;
};

} // namespace Platform
