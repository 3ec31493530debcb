#pragma once
// UiEvent: a list of no-argument listeners (a button's onClick). Listeners added or removed while it is
// being invoked take effect from the next invocation.
#include <functional>
#include <vector>

namespace airside::ui {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke() {
    std::vector<Entry> snapshot = listeners_;
    for (Entry& e : snapshot)
      if (e.fn) e.fn();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace airside::ui
