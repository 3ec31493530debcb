#pragma once
// Every content list is indexed with an ever-growing 1-based level number: level n plays element
// (n - 1) mod size, so content repeats instead of running out.
#include <vector>

#include "engine/core/check.h"

namespace Mirel::Data {

// Index of level n in a list of the given size. Levels below 1 (a damaged player file) still land inside
// the list instead of indexing before its start.
inline int LoopIndex(int level, int size) {
  AIRSIDE_ASSERT(size > 0, "content lists must hold at least one entry; fix the record's JSON");
  int i = (level - 1) % size;
  return i < 0 ? i + size : i;
}

template <class T>
const T& LoopByLevel(const std::vector<T>& list, int level) {
  return list[size_t(LoopIndex(level, int(list.size())))];
}

template <class T>
const T& AtIndex(const std::vector<T>& list, int index) {
  AIRSIDE_ASSERT(index >= 0 && size_t(index) < list.size(), "index outside the content list; check the caller");
  return list[size_t(index)];
}

}  // namespace Mirel::Data
