// SPDX-License-Identifier: MIT
#pragma once
// Pieces shared between the core files that are no part of the public headers.
namespace engine {

class Director;
class Node;
class Scheduler;

namespace detail {
// The director's scheduler while the director exists; null during and after its destruction, so nodes
// destroyed at program exit do not reach into a dead scheduler.
Scheduler* liveScheduler();
Director* liveDirector();

// True when a zero scale on the node or an ancestor flattens it to nothing on screen. Such a node cannot
// be touched: its world transform has no inverse, so touch points would come back unconverted.
bool isCollapsed(const Node* n);
}  // namespace detail

}  // namespace engine
