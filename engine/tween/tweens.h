#pragma once
// Tweens: the static facade over the current engine's TweenSystem. Every factory returns a Tween handle
// whose options chain; tweens play from the next tween pass of the frame (after routines), use the OutQuad
// ease unless told otherwise, take their start values when they start (after their delay) and stop
// quietly when their target is destroyed.
//
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::InQuad).SetId("lift");
//   Tweens::To(group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; },
//              0.f, 0.3f);
//   Tweens::Kill("lift");
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace airside {

class TweenSystem;

namespace tween_detail {
// The value a getter returns; getters take no argument or the target (T&).
template <class T, class G>
using GetterValue = std::decay_t<typename std::conditional_t<std::is_invocable_v<G&, T&>, std::invoke_result<G&, T&>,
                                                             std::invoke_result<G&>>::type>;

template <class T, class G>
decltype(auto) CallGet(G& g, Object* o) {
  if constexpr (std::is_invocable_v<G&, T&>) return g(*static_cast<T*>(o));
  else return g();
}
template <class T, class S, class V>
void CallSet(S& s, Object* o, const V& v) {
  if constexpr (std::is_invocable_v<S&, T&, const V&>) s(*static_cast<T*>(o), v);
  else s(v);
}
template <class T, class G, class S, class V>
constexpr bool kNeedsTarget = std::is_invocable_v<G&, T&> || std::is_invocable_v<S&, T&, const V&>;
}  // namespace tween_detail

struct Tweens {
  static TweenSystem& System();
  template <class V>
  static constexpr bool kShakeable = std::is_same_v<V, float> || std::is_same_v<V, vec2> || std::is_same_v<V, vec3>;

  // ---- generic: any property reached through a getter and a setter ----
  // The value type (float, int, vec2, vec3, vec4, Color, quat) is the getter's return type. Getter and
  // setter may take the target (T&) or nothing; the tween stops when the target dies either way.
  template <class T, class G, class S>
  static Tween To(const Ref<T>& target, G getter, S setter, const tween_detail::GetterValue<T, G>& end,
                  float duration) {
    using V = tween_detail::GetterValue<T, G>;
    static_assert(IsTweenable<V>::value, "Tweens::To drives float, int, vec2, vec3, vec4, Color or quat");
    T* object = target.Get();
    if constexpr (tween_detail::kNeedsTarget<T, G, S, V>)
      if (!object) return MissingTarget("To");
    TweenGetter get = [g = std::move(getter)](Object* o, TweenValue& out) mutable {
      out = TweenTraits<V>::Pack(V(tween_detail::CallGet<T>(g, o)));
    };
    TweenSetter set = [s = std::move(setter)](Object* o, const TweenValue& in) mutable {
      tween_detail::CallSet<T>(s, o, TweenTraits<V>::Unpack(in));
    };
    return Make(object, TweenTraits<V>::kType, std::move(get), std::move(set), TweenTraits<V>::Pack(end), duration);
  }
  template <class T, class G, class S>
  static Tween To(T* target, G getter, S setter, const tween_detail::GetterValue<T, G>& end, float duration) {
    return To(Ref<T>(target), std::move(getter), std::move(setter), end, duration);
  }

  // ---- value tweens without a target: from -> to, the value handed to onValue every frame ----
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Value(int from, int to, float duration, std::function<void(int)> onValue);
  static Tween Value(vec2 from, vec2 to, float duration, std::function<void(vec2)> onValue);
  static Tween Value(vec3 from, vec3 to, float duration, std::function<void(vec3)> onValue);
  static Tween Value(vec4 from, vec4 to, float duration, std::function<void(vec4)> onValue);
  static Tween Value(Color from, Color to, float duration, std::function<void(Color)> onValue);

  // ---- typing: the setter receives the growing text (see tween_shapes::TypeText) ----
  template <class T, class G, class S>
  static Tween Text(const Ref<T>& target, G getter, S setter, std::string endText, float duration) {
    T* object = target.Get();
    if constexpr (std::is_invocable_v<G&, T&> || std::is_invocable_v<S&, T&, const std::string&>)
      if (!object) return MissingTarget("Text");
    TextGetter get = [g = std::move(getter)](Object* o) mutable { return std::string(tween_detail::CallGet<T>(g, o)); };
    TextSetter set = [s = std::move(setter)](Object* o, const std::string& text) mutable {
      tween_detail::CallSet<T>(s, o, text);
    };
    return MakeText(object, std::move(get), std::move(set), std::move(endText), duration);
  }
  template <class T, class G, class S>
  static Tween Text(T* target, G getter, S setter, std::string endText, float duration) {
    return Text(Ref<T>(target), std::move(getter), std::move(setter), std::move(endText), duration);
  }
  static Tween TypeText(std::string from, std::string to, float duration,
                        std::function<void(const std::string&)> onText);

  // ---- shakes and punches of a float, vec2 or vec3 property (linear ease unless set) ----
  template <class T, class G, class S>
  static Tween Shake(const Ref<T>& target, G getter, S setter, float duration, vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true) {
    static_assert(kShakeable<tween_detail::GetterValue<T, G>>, "shakes drive float, vec2 or vec3 properties");
    Tween t = To(target, std::move(getter), std::move(setter), tween_detail::GetterValue<T, G>{}, duration);
    ShapeAsShake(t, strength, vibrato, randomness, fadeOut, false);
    return t;
  }
  template <class T, class G, class S>
  static Tween Punch(const Ref<T>& target, G getter, S setter, vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1) {
    static_assert(kShakeable<tween_detail::GetterValue<T, G>>, "punches drive float, vec2 or vec3 properties");
    Tween t = To(target, std::move(getter), std::move(setter), tween_detail::GetterValue<T, G>{}, duration);
    ShapeAsPunch(t, punch, vibrato, elasticity, false);
    return t;
  }

  // ---- timers and sequences ----
  // Runs fn once after `delay` seconds; a tween, so it can carry an id and be killed or paused.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
  static Sequence NewSequence();

  // ---- Transform shortcuts (the Transform is the target) ----
  static Tween Move(Transform* t, vec3 end, float duration);
  static Tween LocalMove(Transform* t, vec3 end, float duration);
  static Tween MoveX(Transform* t, float end, float duration);
  static Tween MoveY(Transform* t, float end, float duration);
  static Tween MoveZ(Transform* t, float end, float duration);
  static Tween LocalMoveX(Transform* t, float end, float duration);
  static Tween LocalMoveY(Transform* t, float end, float duration);
  static Tween LocalMoveZ(Transform* t, float end, float duration);
  // Euler degrees; relative rotations turn about the object's own axes.
  static Tween Rotate(Transform* t, vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform* t, quat end, float duration);
  static Tween LocalRotateQuaternion(Transform* t, quat end, float duration);
  // Turns to face a world point (the direction is taken when the tween starts).
  static Tween LookAt(Transform* t, vec3 worldPoint, float duration, AxisConstraint axis = AxisConstraint::None,
                      vec3 up = math::Up);
  static Tween Scale(Transform* t, vec3 end, float duration);  // local scale
  static Tween Scale(Transform* t, float end, float duration);
  static Tween ScaleX(Transform* t, float end, float duration);
  static Tween ScaleY(Transform* t, float end, float duration);
  static Tween ScaleZ(Transform* t, float end, float duration);
  // Shakes and punches work on the local position, rotation (Euler degrees) and scale and end where
  // they started.
  static Tween ShakePosition(Transform* t, float duration, vec3 strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);
  static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, vec3 strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, vec3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
  static Tween PunchPosition(Transform* t, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform* t, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform* t, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // ---- by id or target: top-level tweens and sequences. Return how many matched. ----
  // Int ids are their decimal text ("2"). A GameObject also matches the tweens of its components.
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int Kill(const Object* target, bool complete = false);
  static int Pause(std::string_view id);
  static int Pause(int id);
  static int Pause(const Object* target);
  static int Play(std::string_view id);
  static int Play(int id);
  static int Play(const Object* target);
  static int Restart(std::string_view id, bool includeDelay = true);
  static int Restart(int id, bool includeDelay = true);
  static int Restart(const Object* target, bool includeDelay = true);
  static int Rewind(std::string_view id, bool includeDelay = true);
  static int Rewind(int id, bool includeDelay = true);
  static int Rewind(const Object* target, bool includeDelay = true);
  static int Complete(std::string_view id);
  static int Complete(int id);
  static int Complete(const Object* target);
  static bool IsTweening(std::string_view id, bool alsoPlaying = false);
  static bool IsTweening(int id, bool alsoPlaying = false);
  static bool IsTweening(const Object* target, bool alsoPlaying = false);
  static int KillAll(bool complete = false);
  static int PauseAll();
  static int PlayAll();
  static int TotalActive();
  static int TotalPlaying();

  // ---- building blocks for other modules' shortcuts ----
  static Tween Make(const Object* target, TweenValueType type, TweenGetter get, TweenSetter set, TweenValue end,
                    float duration);
  static Tween MakeText(const Object* target, TextGetter get, TextSetter set, std::string endText, float duration);
  static void ShapeAsShake(Tween t, vec3 strength, int vibrato, float randomness, bool fadeOut, bool rotation);
  static void ShapeAsPunch(Tween t, vec3 punch, int vibrato, float elasticity, bool rotation);
  // Logs the skipped tween and returns a dead handle (every call on it does nothing).
  static Tween MissingTarget(const char* what);
};

}  // namespace airside
