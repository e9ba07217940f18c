#pragma once
// Pieces shared between the core files that are no part of the public headers.
namespace engine {

class Director;
class Scheduler;

namespace detail {
// The director's scheduler while the director exists; null during and after its destruction, so nodes
// destroyed at program exit do not reach into a dead scheduler.
Scheduler* liveScheduler();
Director* liveDirector();
}  // namespace detail

}  // namespace engine
