// Transform shortcuts of the Tweens facade. Getters and setters are captureless: they reach the Transform
// through the tween's target, which the system checks before every call.
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace airside {

namespace {

// The cast is unchecked: o must be non-null and really be a Transform, as the target given to Make
// below is.
Transform& T(Object* o) { return *static_cast<Transform*>(o); }

// The type of the argument picks the packing, so it has to agree with the TweenValueType passed
// beside it.
template <class V>
TweenValue Pack(V v) { return TweenTraits<V>::Pack(v); }
vec3 V3(const TweenValue& v) { return vec3(v.v); }
quat Q(const TweenValue& v) { return TweenTraits<quat>::Unpack(v); }

// The three makers below differ in value type only. A null transform is answered by MissingTarget,
// which is the sole use of the name in what. The current value is not read here; the getter is
// handed over for that.
Tween Vec3Tween(const char* what, Transform* t, vec3 end, float duration, TweenGetter get, TweenSetter set) {
  if (!t) return Tweens::MissingTarget(what);
  return Tweens::Make(t, TweenValueType::Vec3, std::move(get), std::move(set), Pack(end), duration);
}

Tween FloatTween(const char* what, Transform* t, float end, float duration, TweenGetter get, TweenSetter set) {
  if (!t) return Tweens::MissingTarget(what);
  return Tweens::Make(t, TweenValueType::Float, std::move(get), std::move(set), Pack(end), duration);
}

Tween QuatTween(const char* what, Transform* t, quat end, float duration, TweenGetter get, TweenSetter set) {
  if (!t) return Tweens::MissingTarget(what);
  return Tweens::Make(t, TweenValueType::Quat, std::move(get), std::move(set), Pack(end), duration);
}

// One axis of a vector property: the other axes stay free for other tweens.
template <int Axis, bool Local>
Tween AxisMove(const char* what, Transform* t, float end, float duration) {
  // Axis and Local are template parameters and not captures, so each combination gets its own pair
  // of captureless functions.
  return FloatTween(
      what, t, end, duration,
      [](Object* o, TweenValue& out) { out = Pack((Local ? T(o).localPosition() : T(o).position())[Axis]); },
      [](Object* o, const TweenValue& in) {
        // The whole vector is read again at each write and just one component replaced. With the
        // position at (3, 0, 5), a Y tween at 2 writes (3, 2, 5), so an X tween running at the
        // same time keeps its progress.
        vec3 p = Local ? T(o).localPosition() : T(o).position();
        p[Axis] = in.v.x;
        if (Local) T(o).SetLocalPosition(p);
        else T(o).SetPosition(p);
      });
}

template <int Axis>
Tween AxisScale(const char* what, Transform* t, float end, float duration) {
  // The same read, replace and write as for positions, always on the local scale.
  return FloatTween(
      what, t, end, duration, [](Object* o, TweenValue& out) { out = Pack(T(o).localScale()[Axis]); },
      [](Object* o, const TweenValue& in) {
        vec3 s = T(o).localScale();
        s[Axis] = in.v.x;
        T(o).SetLocalScale(s);
      });
}

// Getter and setter pairs for the makers above. Both halves of a pair must use the same space:
// reading the world value and writing it as local would make an object with a moved parent jump.
void GetPosition(Object* o, TweenValue& out) { out = Pack(T(o).position()); }
void SetPosition(Object* o, const TweenValue& in) { T(o).SetPosition(V3(in)); }
void GetLocalPosition(Object* o, TweenValue& out) { out = Pack(T(o).localPosition()); }
void SetLocalPosition(Object* o, const TweenValue& in) { T(o).SetLocalPosition(V3(in)); }
void GetRotation(Object* o, TweenValue& out) { out = Pack(T(o).rotation()); }
void SetRotation(Object* o, const TweenValue& in) { T(o).SetRotation(Q(in)); }
void GetLocalRotation(Object* o, TweenValue& out) { out = Pack(T(o).localRotation()); }
void SetLocalRotation(Object* o, const TweenValue& in) { T(o).SetLocalRotation(Q(in)); }
// Euler pairs carry three plain angles, which are blended as numbers and so may pass a full turn;
// the rotation pairs above carry quaternions.
void GetEuler(Object* o, TweenValue& out) { out = Pack(T(o).eulerAngles()); }
void SetEuler(Object* o, const TweenValue& in) { T(o).SetEulerAngles(V3(in)); }
void GetLocalEuler(Object* o, TweenValue& out) { out = Pack(T(o).localEulerAngles()); }
void SetLocalEuler(Object* o, const TweenValue& in) { T(o).SetLocalEulerAngles(V3(in)); }
void GetLocalScale(Object* o, TweenValue& out) { out = Pack(T(o).localScale()); }
void SetLocalScale(Object* o, const TweenValue& in) { T(o).SetLocalScale(V3(in)); }

Tween RotateTween(const char* what, Transform* t, vec3 endEuler, float duration, RotateMode mode, bool local) {
  // A quaternion cannot tell two full turns from none, so this mode tweens the angles themselves
  // and really spins the object round.
  if (mode == RotateMode::FastBeyond360)
    return Vec3Tween(what, t, endEuler, duration, local ? GetLocalEuler : GetEuler, local ? SetLocalEuler : SetEuler);
  // Each other mode turns the angles into one end orientation, so whole extra turns in endEuler
  // are lost.
  Tween tw = QuatTween(what, t, math::Euler(endEuler), duration, local ? GetLocalRotation : GetRotation,
                       local ? SetLocalRotation : SetRotation);
  return tw;
}

}  // namespace

Tween Tweens::Move(Transform* t, vec3 end, float d) { return Vec3Tween("Move", t, end, d, GetPosition, SetPosition); }
Tween Tweens::LocalMove(Transform* t, vec3 end, float d) {
  return Vec3Tween("LocalMove", t, end, d, GetLocalPosition, SetLocalPosition);
}
// The first template argument is the component index (0 = X, 1 = Y, 2 = Z), the second selects
// local space.
Tween Tweens::MoveX(Transform* t, float end, float d) { return AxisMove<0, false>("MoveX", t, end, d); }
Tween Tweens::MoveY(Transform* t, float end, float d) { return AxisMove<1, false>("MoveY", t, end, d); }
Tween Tweens::MoveZ(Transform* t, float end, float d) { return AxisMove<2, false>("MoveZ", t, end, d); }
Tween Tweens::LocalMoveX(Transform* t, float end, float d) { return AxisMove<0, true>("LocalMoveX", t, end, d); }
Tween Tweens::LocalMoveY(Transform* t, float end, float d) { return AxisMove<1, true>("LocalMoveY", t, end, d); }
Tween Tweens::LocalMoveZ(Transform* t, float end, float d) { return AxisMove<2, true>("LocalMoveZ", t, end, d); }

Tween Tweens::Rotate(Transform* t, vec3 endEuler, float d, RotateMode mode) {
  return RotateTween("Rotate", t, endEuler, d, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, vec3 endEuler, float d, RotateMode mode) {
  return RotateTween("LocalRotate", t, endEuler, d, mode, true);
}
// Takes the orientation as it is, without the trip through Euler angles that Rotate makes.
Tween Tweens::RotateQuaternion(Transform* t, quat end, float d) {
  return QuatTween("RotateQuaternion", t, end, d, GetRotation, SetRotation);
}
Tween Tweens::LocalRotateQuaternion(Transform* t, quat end, float d) {
  return QuatTween("LocalRotateQuaternion", t, end, d, GetLocalRotation, SetLocalRotation);
}

Tween Tweens::LookAt(Transform* t, vec3 worldPoint, float d, AxisConstraint axis, vec3 up) {
  // The identity is a placeholder end (GLM's constructor takes w first); the function set below
  // replaces it with the real one.
  Tween tw = QuatTween("LookAt", t, quat(1, 0, 0, 0), d, GetRotation, SetRotation);
  if (TweenRecord* r = System().Find(tw)) {
    // The point, the axis and the up direction ride in the record, so the function captures nothing and
    // a look-at made every frame allocates nothing.
    r->endInput.v = vec4(worldPoint, 0);
    // The axis travels as an integer in the same value as the point and is cast back to the enum
    // in resolveEnd.
    r->endInput.i = int64_t(axis);
    r->lookUp = up;
    // Works out the end rotation from the position the object has when this runs, not from where
    // it was when LookAt was called. It reads rec.start, so the start value must be filled in
    // before.
    r->resolveEnd = [](TweenRecord& rec) {
      const vec3 worldPoint(rec.endInput.v);
      const auto axis = AxisConstraint(rec.endInput.i);
      Object* o = ResolveHandle(rec.target);
      // Set first, so that both early returns below leave a tween that ends where it starts.
      rec.end = rec.start;
      if (!o) return;
      vec3 dir = worldPoint - T(o).position();
      // Normalising a zero-length direction would give NaN and spoil the rotation.
      if (glm::length(dir) < 1e-6f) return;  // already there: nothing to face
      quat look = math::LookRotation(glm::normalize(dir), rec.lookUp);
      if (axis != AxisConstraint::None) {
        // Keep the other axes as they are.
        int i = axis == AxisConstraint::X ? 0 : axis == AxisConstraint::Y ? 1 : 2;
        // Only the chosen angle comes from the look rotation. With axis Y, a start of (10, 20, 0)
        // and a look of (30, 90, 0) give an end of (10, 90, 0).
        vec3 e = math::EulerAngles(Q(rec.start));
        e[i] = math::EulerAngles(look)[i];
        look = math::Euler(e);
      }
      rec.end = Pack(look);
    };
  }
  return tw;
}

Tween Tweens::Scale(Transform* t, vec3 end, float d) { return Vec3Tween("Scale", t, end, d, GetLocalScale, SetLocalScale); }
// Spreads the single number over the three axes, so the object ends with a uniform scale whatever
// it had before.
Tween Tweens::Scale(Transform* t, float end, float d) { return Scale(t, vec3(end), d); }
Tween Tweens::ScaleX(Transform* t, float end, float d) { return AxisScale<0>("ScaleX", t, end, d); }
Tween Tweens::ScaleY(Transform* t, float end, float d) { return AxisScale<1>("ScaleY", t, end, d); }
Tween Tweens::ScaleZ(Transform* t, float end, float d) { return AxisScale<2>("ScaleZ", t, end, d); }

// The shakes and punches below share a pattern: make an ordinary tween with a neutral end, then
// let ShapeAsShake or ShapeAsPunch turn it into the effect. They work on local values, so a parent
// can keep moving meanwhile.
Tween Tweens::ShakePosition(Transform* t, float d, vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Tween tw = Vec3Tween("ShakePosition", t, vec3(0), d, GetLocalPosition, SetLocalPosition);
  ShapeAsShake(tw, strength, vibrato, randomness, fadeOut, false);
  return tw;
}
Tween Tweens::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // One strength is used for the three axes alike; the same holds for the other scalar overloads.
  return ShakePosition(t, d, vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(Transform* t, float d, vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // The value is a quaternion while strength is a vector of three. The final true given to the
  // shaping call marks this; it must be false for the vector properties.
  Tween tw = QuatTween("ShakeRotation", t, quat(1, 0, 0, 0), d, GetLocalRotation, SetLocalRotation);
  ShapeAsShake(tw, strength, vibrato, randomness, fadeOut, true);
  return tw;
}
Tween Tweens::ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, d, vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float d, vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Tween tw = Vec3Tween("ShakeScale", t, vec3(0), d, GetLocalScale, SetLocalScale);
  ShapeAsShake(tw, strength, vibrato, randomness, fadeOut, false);
  return tw;
}
Tween Tweens::ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, vec3(strength), vibrato, randomness, fadeOut);
}
// Unlike a shake, a punch takes one vector for direction and size, and elasticity in place of
// randomness and fading.
Tween Tweens::PunchPosition(Transform* t, vec3 punch, float d, int vibrato, float elasticity) {
  Tween tw = Vec3Tween("PunchPosition", t, vec3(0), d, GetLocalPosition, SetLocalPosition);
  ShapeAsPunch(tw, punch, vibrato, elasticity, false);
  return tw;
}
Tween Tweens::PunchRotation(Transform* t, vec3 punch, float d, int vibrato, float elasticity) {
  // As with ShakeRotation, the identity is just a neutral end and the last argument of the shaping
  // call says that the value is a rotation.
  Tween tw = QuatTween("PunchRotation", t, quat(1, 0, 0, 0), d, GetLocalRotation, SetLocalRotation);
  ShapeAsPunch(tw, punch, vibrato, elasticity, true);
  return tw;
}
Tween Tweens::PunchScale(Transform* t, vec3 punch, float d, int vibrato, float elasticity) {
  Tween tw = Vec3Tween("PunchScale", t, vec3(0), d, GetLocalScale, SetLocalScale);
  ShapeAsPunch(tw, punch, vibrato, elasticity, false);
  return tw;
}

}  // namespace airside
