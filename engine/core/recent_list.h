#pragma once
// The records that tests and tools read back (haptics played, events tracked...) keep only their latest
// entries: a session that runs for thousands of levels must not grow with everything it ever did.
#include <cstddef>
#include <utility>
#include <vector>

namespace airside {

// Appends `value`, first dropping the oldest entries so that at most `limit` remain (oldest first).
template <class T>
void AppendRecent(std::vector<T>& list, T value, size_t limit) {
  if (limit == 0) return;
  if (list.size() >= limit) list.erase(list.begin(), list.begin() + long(list.size() - limit + 1));
  list.push_back(std::move(value));
}

}  // namespace airside
