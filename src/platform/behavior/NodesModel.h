#pragma once

#include <string>

namespace Platform::BehaviorTree {

// The <TreeNodesModel> of the registered node kinds, in the XML format of BehaviorTree.CPP 4, for
// tree editors: each kind's category and its inputs with their types and defaults.
class NodesModel {
public:
    enum class BuiltIns { Leave, Include };

    // A whole file, `<root BTCPP_format="4"><TreeNodesModel>…`; the runtime's own nodes are left
    // out unless asked for, as editors know them.
    static std::string Write(BuiltIns builtIns = BuiltIns::Leave);
};

} // namespace Platform::BehaviorTree
