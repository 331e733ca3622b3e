#pragma once
// A vector whose first N elements live inside it: a component that keeps a few small records
// (an animator's parameters and layers) then reads them from its own cache lines rather than
// from a heap block somewhere else, which a walk over thousands of them feels. Beyond N the
// elements move to the heap. For plain records only (trivially copyable), which is all it needs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace dr {

template <class T, size_t N> class SmallVector {
public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return size_ <= N ? inline_.data() : heap_.data(); }
  const T* data() const { return size_ <= N ? inline_.data() : heap_.data(); }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

  void clear() {
    size_ = 0;
    heap_.clear();
  }
  void push_back(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (size_ < N) {
      inline_[size_++] = v;
      return;
    }
    if (size_ == N) heap_.assign(inline_.begin(), inline_.end());
    heap_.push_back(v);
    ++size_;
  }
  void assign(size_t n, const T& v) {
    clear();
    if (n <= N) {
      std::fill_n(inline_.begin(), n, v);
    } else {
      heap_.assign(n, v);
    }
    size_ = n;
  }

private:
  std::array<T, N> inline_{};
  size_t size_ = 0;
  std::vector<T> heap_; // all the elements once there are more than N
};

} // namespace dr
