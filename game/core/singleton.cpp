/*
 * Gives scene managers their status, their log lines and two waiting routines that test once per
 * frame, so a start-up sequence can await one manager or condition after another.
 */
#include "game/core/singleton.h"

#include "engine/core/log.h"

namespace airside::game {

void SingletonBase::SetStatus(Status _status) {
  status = _status;
  Log(std::string("Status : ") + StatusName(_status));
}

void SingletonBase::Log(const std::string& _message) const {
  // A duplicate logs under the published instance's name, not its own.
  const Component* published = PublishedInstance();
  const std::string& who = published ? published->name() : name();
  airside::Log::Info("<color=white>[" + who + "]</color> ---> " + _message);
}

Routine SingletonBase::WaitInit(std::function<void()> _initAction) {
  // The Ref is tested before each status read, so the wait also ends when the manager is gone.
  Ref<SingletonBase> self(this);
  if (_initAction) _initAction();
  while (self && self->GetStatus() != Status::ready) co_await NextFrame{};
  co_await WaitForSeconds{0.1f};
}

// An empty function counts as a condition already met, which leaves just the 0.1 s wait.
Routine SingletonBase::WaitUntilBoolCheck(std::function<bool()> _boolToCheck) {
  while (_boolToCheck && !_boolToCheck()) co_await NextFrame{};
  co_await WaitForSeconds{0.1f};
}

}  // namespace airside::game
