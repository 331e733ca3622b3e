#pragma once
// Where the enemies listed since a snapshot of the run's list begin. GM::enemies only appends and
// erases, so they are the list's tail after the last enemy the snapshot saw (`seen`).
#include "platform/core/Handle.hpp"

#include <cstddef>
#include <vector>

class Enemy;

template <class Seen> size_t listedTail(const std::vector<dr::Ref<Enemy>>& list, Seen seen) {
  size_t tail = list.size();
  while (tail > 0) {
    const Enemy* e = list[tail - 1].get();
    if (e && seen(*e)) break;
    --tail;
  }
  return tail;
}
