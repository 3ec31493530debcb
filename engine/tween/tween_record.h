#pragma once
// Internal state of one tween or sequence, kept in TweenSystem's pool. Only the tween module includes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace airside {

inline constexpr uint32_t kNoTween = 0xffffffffu;

enum class TweenKind : uint8_t { Tweener, Sequence };
enum class TweenShape : uint8_t { Lerp, Shake, Punch, Text };
// How the shaken/punched offset is written back: added to a vector, or as Euler degrees on a rotation.
enum class OffsetKind : uint8_t { Vector, Rotation };

struct SequenceItem {
  double at = 0;
  uint32_t index = kNoTween;  // nested tween, or kNoTween for a callback
  uint32_t generation = 0;
  std::function<void()> callback;
};

struct TweenRecord {
  uint32_t generation = 1;
  bool alive = false;
  TweenKind kind = TweenKind::Tweener;
  uint32_t parent = kNoTween;  // owning sequence

  // Options.
  float delay = 0;
  double duration = 0;  // a sequence's is the end of its last item
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeAmplitude = 0, easePeriod = 0;
  EaseFunction customEase;
  bool relative = false;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  bool isFrom = false, fromRelative = false, hasFromValue = false;
  std::string id;
  Handle target{};
  Handle targetObject{};  // the GameObject of a component target
  bool hasTarget = false;

  // Play state.
  double elapsed = 0;  // delay included
  bool playing = true;
  bool started = false;      // delay passed, start values taken
  bool startFired = false;   // OnStart runs once in a lifetime
  bool valuesReady = false;  // start/end resolved (early for From tweens)
  bool complete = false;
  int completedLoops = 0;

  // Values.
  TweenValueType type = TweenValueType::None;
  TweenShape shape = TweenShape::Lerp;
  TweenValue start, end, change, endInput, fromValue;
  bool fixedStart = false;  // value tweens: start given, no getter
  TweenGetter get;
  TweenSetter set;
  std::function<void(TweenRecord&)> resolveEnd;  // computes end from start (look-at, per-axis targets)
  vec3 lookUp{0, 1, 0};  // look-at: the up direction (the point and the axis are in endInput)

  // Text typing.
  TextGetter getText;
  TextSetter setText;
  std::string textStart, textEnd, textInput, textBuffer;

  // Shake and punch.
  OffsetKind offsetKind = OffsetKind::Vector;
  vec3 strength{0};
  int vibrato = 10;
  float randomness = 90;
  float elasticity = 1;
  bool fadeOut = true;
  std::vector<vec3> points;

  // Sequence.
  std::vector<SequenceItem> items;
  double lastAt = 0;     // start of the last appended/inserted tween (for Join)
  double seqPos = 0;     // play-direction position of the last evaluation
  int seqLoop = 0;
  bool seqFresh = true;  // callbacks at the current position have not fired yet

  // Callbacks.
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

}  // namespace airside
