#pragma once

#include <cstdint>

namespace Platform::BehaviorTree {

// What a node answers when it is ticked; Idle only describes a node or tree that is not running.
enum class Status : std::uint8_t { Idle, Running, Success, Failure };

// How a node's run ended, as its on-end hears it.
enum class Ending : std::uint8_t { Succeeded, Failed, Aborted };

} // namespace Platform::BehaviorTree
