#include "platform/core/Handle.hpp"

#include <cassert>

namespace dr {
namespace handles {
thread_local constinit SlotView tSlots;
}

namespace {
using handles::Slot;
struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
  ~Table() { handles::tSlots = {}; }
};
// One table per thread: a world and everything in it live on the thread that made them, so two
// worlds on two threads never share slots, and a handle outliving its world still reads null.
thread_local Table tTable;
Table& table() { return tTable; }
} // namespace

HandleTarget::HandleTarget() {
  Table& t = table();
  if (t.freeList.empty()) {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    handles::tSlots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
  } else {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  }
  Slot& s = t.slots[index_];
  s.target = this;
  generation_ = s.generation;
  ++t.live;
}

HandleTarget::~HandleTarget() {
  Table& t = table();
  Slot& s = t.slots[index_];
  assert(s.target == this && "handle slot does not belong to this target");
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(index_);
  --t.live;
}

namespace handles {
size_t liveCount() { return table().live; }
} // namespace handles
} // namespace dr
