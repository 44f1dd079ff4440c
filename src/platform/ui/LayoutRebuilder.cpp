#include "platform/ui/LayoutRebuilder.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Platform {

namespace {
// One rectangle of the subtree, in breadth-first order: the children of a node lie side
// by side, parents come before children, and the reverse order visits children first.
struct Node {
    RectTransform* rect;
    // Layout adds and removes no components, so the parts found once hold for the whole rebuild.
    const UIParts* parts;
    int parent;
    int firstChild = 0;
    int childCount = 0;
    Vector2 size;
};

void Flatten(RectTransform& root, std::vector<Node>& nodes, std::vector<LayoutChild>& rects) {
    nodes.clear();
    rects.clear();
    nodes.push_back(Node{&root, &root.Parts(), -1});
    rects.push_back(LayoutChild{&root, nodes.back().parts});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].firstChild = static_cast<int>(nodes.size());
        const GameObject& object = *nodes[i].rect->gameObject();
        for (std::size_t c = 0; c < object.ChildCount(); ++c) {
            GameObject* child = object.Child(c);
            if (!child->ActiveSelf())
                continue;
            if (RectTransform* rect = RectTransform::Of(child)) {
                nodes.push_back(Node{rect, &rect->Parts(), static_cast<int>(i)});
                rects.push_back(LayoutChild{rect, nodes.back().parts});
            }
        }
        nodes[i].childCount = static_cast<int>(nodes.size()) - nodes[i].firstChild;
    }
}

LayoutGroup* GroupOf(const Node& node) {
    LayoutGroup* group = node.parts->layoutGroup;
    return group && group->Enabled() ? group : nullptr;
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root)
        return;
    // Kept between rebuilds, so that a steady frame allocates nothing.
    static std::vector<Node> nodes;
    static std::vector<LayoutChild> rects;
    Flatten(*root, nodes, rects);
    const Vector2 rootParentSize = root->ParentSize();
    const auto parentSize = [&](const Node& n) {
        return n.parent < 0 ? rootParentSize : nodes[n.parent].size;
    };
    const auto children = [&](const Node& n) {
        return std::span<const LayoutChild>(rects.data() + n.firstChild,
                                            static_cast<std::size_t>(n.childCount));
    };
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        for (Node& n : nodes)
            n.size = n.rect->SizeInParent(parentSize(n), *n.parts);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (LayoutGroup* group = GroupOf(*it))
                group->CalculateAlongAxis(axis, it->size, children(*it));
        for (Node& n : nodes) {
            RectTransform& rect = *n.rect;
            if (const ContentSizeFitter* fitter = n.parts->fitter; fitter && fitter->Enabled()) {
                const FitMode mode =
                    axis == RectAxis::Horizontal ? fitter->horizontalFit : fitter->verticalFit;
                if (mode == FitMode::MinSize)
                    rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::MinSize(rect, axis));
                else if (mode == FitMode::PreferredSize)
                    rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::PreferredSize(rect, axis));
            }
            // Parents are done before their children, so this size is final.
            n.size = rect.SizeInParent(parentSize(n), *n.parts);
            if (LayoutGroup* group = GroupOf(n))
                group->SetChildrenAlongAxis(axis, n.size, children(n));
        }
    }
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        ForceRebuildLayoutImmediate(RectTransform::Of(canvas->gameObject()));
}

} // namespace Platform
