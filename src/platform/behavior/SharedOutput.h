#pragma once

#include "platform/behavior/BlackboardEntry.h"
#include "platform/content/FieldVisitor.h"

#include <string>

namespace Platform::BehaviorTree {

// A blackboard entry that a node writes, named in the story file as "{name}" or as a bare name.
// Every use of the node must name it.
class SharedOutput {
public:
    BlackboardEntry* Entry() const { return entry_; }
    void Bind(BlackboardEntry* entry) { entry_ = entry; }
    // Stores a value in the entry; false when it does not fit the entry's kind.
    bool Write(BlackboardValue value) const { return entry_ && entry_->Assign(std::move(value)); }

    // To other field visitors an output is a record of nothing they can set.
    void Fields(FieldVisitor&) {}

    // The output behind a designer field, or nullptr when the field is not one.
    static SharedOutput* From(const FieldType& type, void* field) {
        return &type == &FieldTypeOf<SharedOutput>() ? static_cast<SharedOutput*>(field) : nullptr;
    }

private:
    BlackboardEntry* entry_ = nullptr;
};

} // namespace Platform::BehaviorTree
