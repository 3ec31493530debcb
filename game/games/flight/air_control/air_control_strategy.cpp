#include "game/games/flight/air_control/air_control_strategy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/core/sub_game.h"
#include "game/games/common/bot_touch.h"
#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "game/games/flight/air_control/aircraft_behaviour.h"
#include "game/games/flight/air_control/aircraft_controller.h"
#include "game/games/flight/air_control/runway.h"

namespace airside::game {

namespace {

constexpr float kStep = 0.2f;        // seconds between predicted positions
constexpr float kHorizon = 14;       // seconds looked ahead
constexpr float kSafe = 11;          // wanted distance between two aircraft centres
constexpr float kAreaX = 25, kAreaZ = 45;  // where crashes count
constexpr float kConflict = 8;       // closer than this soon: one of the two is re-routed
constexpr float kConflictLook = 5;   // seconds

// Where an aircraft will be, flying its polyline at its speed, then straight on or gone (landing).
struct Track {
  std::vector<vec2> points;
  float speed = 10;
  bool landsAtEnd = false;
  vec2 after{0, 1};
  float goneAfter = -1;  // seconds, for an aircraft already landing

  std::optional<vec2> At(float t) const {
    if (goneAfter >= 0 && t > goneAfter) return std::nullopt;
    float d = t * speed;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      float seg = glm::distance(points[i], points[i + 1]);
      if (d <= seg) return seg > 0 ? points[i] + (points[i + 1] - points[i]) * (d / seg) : points[i];
      d -= seg;
    }
    if (landsAtEnd) return std::nullopt;
    return points.back() + after * d;
  }
};

vec2 Flat(vec3 p) { return {p.x, p.z}; }
bool InArea(vec2 p) { return std::abs(p.x) < kAreaX && std::abs(p.y) < kAreaZ; }

// Fills `track` (its point list keeps its storage).
void TrackOf(const AircraftController& controller, Track& track) {
  track.points.clear();
  track.speed = 10;
  track.landsAtEnd = false;
  track.after = {0, 1};
  track.goneAfter = -1;
  const AircraftBehaviour* body = controller.plane.Get();
  if (!body) return;
  track.speed = body->speed;
  vec2 pos = Flat(body->transform()->position());
  track.points.push_back(pos);
  vec3 forward = body->transform()->forward();
  track.after = glm::length(vec2(forward.x, forward.z)) > 1e-4f ? glm::normalize(vec2(forward.x, forward.z)) : vec2(0, 1);
  if (body->isInLanding) {
    track.goneAfter = 0.4f;
    return;
  }
  const std::vector<vec3>& path = controller.wayPoints;
  if (path.size() > 1)
    for (size_t i = size_t(std::max(0, body->currentWaypoint)); i < path.size(); ++i) track.points.push_back(Flat(path[i]));
  if (track.points.size() > 1) {
    vec2 last = track.points.back() - track.points[track.points.size() - 2];
    if (glm::length(last) > 1e-4f) track.after = glm::normalize(last);
  }
  track.landsAtEnd = bool(body->runway);
}

// The closest two tracks come inside the area where crashes count, within `horizon` seconds.
float Separation(const Track& a, const Track& b, float horizon = kHorizon) {
  float nearest = 1e9f;
  for (float t = 0; t <= horizon; t += kStep) {
    std::optional<vec2> pa = a.At(t), pb = b.At(t);
    if (!pa || !pb) continue;
    if (!InArea(*pa) || !InArea(*pb)) continue;
    nearest = std::min(nearest, glm::distance(*pa, *pb));
  }
  return nearest;
}

vec3 StripCentre(const Runway& runway) {
  const auto* strip = runway.GetComponent<BoxCollider>();
  return runway.transform()->TransformPoint(strip ? strip->center : vec3(0));
}

class AirControlStrategy : public BotStrategy {
 public:
  ~AirControlStrategy() override {
    if (drawing_) InputInjector::Release(finger_);
  }

  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    mistake_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    AirControlLevel* level = AirControlLevel::current();
    Camera* camera = Camera::main();
    if (!level || !camera) return;
    if (drawing_) {
      Draw(touch, *camera);
      return;
    }
    if (level->isGameOver || subGame.state != SubGame::State::play) return;
    if (wait_ > 0) {
      --wait_;
      return;
    }
    level->gameObject()->GetComponentsInChildren<AircraftController>(Cleared(aircraft_));
    for (AircraftController* controller : aircraft_) {
      if (!NeedsPath(*controller, *camera)) continue;
      if (mistake_) CollisionRoute(*level, *controller, route_);
      else LandingRoute(*level, *controller, route_);
      if (route_.empty()) continue;
      Start(touch, *camera, *controller, route_);
      return;
    }
    if (!mistake_ && Resolve(touch, *level, *camera)) return;
    wait_ = 10;
  }

 private:
  // An aircraft on screen, clear of the interface, with nowhere to go yet.
  bool NeedsPath(const AircraftController& controller, const Camera& camera) const {
    const AircraftBehaviour* body = controller.plane.Get();
    if (!body || !body->gameObject()->activeInHierarchy() || body->isInLanding || body->runway) return false;
    if (controller.wayPoints.size() > 1 && body->currentWaypoint < int(controller.wayPoints.size())) return false;
    return OnScreen(*body, camera);
  }

  // The tracks of every other aircraft in the air, into others_ (the bot ticks every frame: its lists keep
  // their storage, so a tick allocates nothing once they have grown).
  const std::vector<const Track*>& Others(const AirControlLevel& level, const AircraftController& self) {
    level.gameObject()->GetComponentsInChildren<AircraftController>(Cleared(otherAircraft_));
    size_t n = 0;
    for (AircraftController* other : otherAircraft_)
      if (other != &self && other->plane && other->plane->gameObject()->activeInHierarchy()) {
        if (othersStore_.size() <= n) othersStore_.emplace_back();
        TrackOf(*other, othersStore_[n++]);
      }
    others_.clear();
    for (size_t i = 0; i < n; ++i) others_.push_back(&othersStore_[i]);
    return others_;
  }

  template <class T> static std::vector<T>& Cleared(std::vector<T>& v) {
    v.clear();
    return v;
  }

  // Two aircraft heading for each other soon: the one that is not landing yet is given a way round.
  bool Resolve(BotTouch& touch, const AirControlLevel& level, const Camera& camera) {
    level.gameObject()->GetComponentsInChildren<AircraftController>(Cleared(aircraft_));
    for (AircraftController* controller : aircraft_) {
      const AircraftBehaviour* body = controller->plane.Get();
      if (!body || !body->gameObject()->activeInHierarchy() || body->isInLanding || !OnScreen(*body, camera)) continue;
      TrackOf(*controller, mine_);
      float now = 1e9f;
      Others(level, *controller);
      for (const Track* other : others_) now = std::min(now, Separation(mine_, *other, kConflictLook));
      if (now >= kConflict) continue;
      float better = 0;
      BestRoute(level, *controller, better, route_);
      if (route_.empty() || better < now + 2) continue;
      Start(touch, camera, *controller, route_);
      return true;
    }
    return false;
  }

  bool OnScreen(const AircraftBehaviour& body, const Camera& camera) const {
    vec2 p = vec2(camera.WorldToScreenPoint(body.transform()->position()));
    float margin = 0.06f * float(Screen::width());
    if (p.x < margin || p.x > float(Screen::width()) - margin || p.y < margin || p.y > float(Screen::height()) - margin)
      return false;
    return BotTouch::TopmostAt(p) == nullptr;
  }

  // The straight line to the runway of the aircraft's colour, or the detour that keeps clear of the others.
  void LandingRoute(const AirControlLevel& level, const AircraftController& controller, std::vector<vec2>& best) {
    float separation = 0;
    BestRoute(level, controller, separation, best);
    if (best.empty()) return;
    // No safe way yet: wait for the traffic to move on, unless this one is about to leave the field.
    const AircraftBehaviour& body = *controller.plane;
    vec2 from = Flat(body.transform()->position());
    vec2 ahead = from + vec2(body.transform()->forward().x, body.transform()->forward().z) * 8.f;
    if (separation < kSafe && InArea(ahead)) best.clear();
  }

  // Of the straight line and a few detours to its runway, the one that keeps clearest of the traffic.
  void BestRoute(const AirControlLevel& level, const AircraftController& controller, float& separation,
                 std::vector<vec2>& best) {
    best.clear();
    const AircraftBehaviour& body = *controller.plane;
    const Runway* runway = level.RunwayFor(body.planeColor);
    if (!runway) return;
    vec2 from = Flat(body.transform()->position());
    vec2 to = Flat(StripCentre(*runway));
    Others(level, controller);
    vec2 mid = (from + to) * 0.5f;
    vec2 side = glm::length(to - from) > 1e-3f ? glm::normalize(vec2(-(to - from).y, (to - from).x)) : vec2(1, 0);
    // The straight line, four bends to either side and five fixed waypoints round the field.
    const vec2 vias[] = {mid + side * 12.f, mid + side * -12.f, mid + side * 22.f, mid + side * -22.f,
                         vec2(-17, 32),     vec2(17, 32),       vec2(-17, -34),    vec2(17, -34),
                         vec2(0, 8)};
    float bestScore = -1;
    for (int k = -1; k < int(std::size(vias)); ++k) {
      std::vector<vec2>& c = trial_.points;
      c.clear();
      c.push_back(from);
      if (k >= 0) c.push_back(vias[k]);
      c.push_back(to);
      trial_.speed = body.speed;
      trial_.landsAtEnd = true;
      trial_.after = {0, 1};
      trial_.goneAfter = -1;
      float apart = 1e9f;
      for (const Track* other : others_) apart = std::min(apart, Separation(trial_, *other));
      float length = 0;
      for (size_t i = 0; i + 1 < c.size(); ++i) length += glm::distance(c[i], c[i + 1]);
      // Clear of traffic first, then the shorter way.
      float score = std::min(apart, kSafe * 2) * 10 - length * 0.1f;
      if (score > bestScore) {
        bestScore = score;
        best.assign(c.begin(), c.end());
        separation = apart;
      }
    }
    if (best.empty()) separation = 1e9f;
  }

  // The wrong line: circle the field, or fly to where another aircraft will be.
  void CollisionRoute(const AirControlLevel& level, const AircraftController& controller, std::vector<vec2>& route) {
    route.clear();
    const AircraftBehaviour& body = *controller.plane;
    vec2 from = Flat(body.transform()->position());
    Others(level, controller);
    for (const Track* other : others_) {
      for (float t = 0.5f; t <= 8; t += kStep) {
        std::optional<vec2> p = other->At(t);
        if (!p || !InArea(*p) || std::abs(p->x) > kAreaX - 4 || std::abs(p->y) > kAreaZ - 6) continue;
        if (std::abs(glm::distance(from, *p) - body.speed * t) > 1.5f) continue;
        vec2 dir = glm::distance(from, *p) > 1e-3f ? glm::normalize(*p - from) : vec2(0, 1);
        route.assign({from, *p, *p + dir * 12.f});
        return;
      }
    }
    // A loop round the middle of the field keeps it on screen until traffic arrives.
    route.push_back(from);
    float start = std::atan2(from.y, from.x);
    for (int i = 1; i <= 8; ++i) {
      float a = start + float(i) * 0.8f;
      route.push_back({std::cos(a) * 13, std::sin(a) * 13});
    }
  }

  // Finger points along the route: far enough apart that the path never fills before the last one.
  void Start(BotTouch& touch, const Camera& camera, const AircraftController& controller, const std::vector<vec2>& route) {
    float length = 0;
    for (size_t i = 0; i + 1 < route.size(); ++i) length += glm::distance(route[i], route[i + 1]);
    int maxPoints = std::max(2, controller.pointCount - 1);
    float step = std::max(5.f, length / float(maxPoints - 1));
    strokes_.clear();
    vec3 start = controller.plane->transform()->position();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      float seg = glm::distance(route[i], route[i + 1]);
      for (float d = step; d < seg; d += step) {
        vec2 p = route[i] + (route[i + 1] - route[i]) * (d / seg);
        strokes_.push_back(vec2(camera.WorldToScreenPoint({p.x, start.y, p.y})));
      }
      vec2 end = route[i + 1];
      strokes_.push_back(vec2(camera.WorldToScreenPoint({end.x, start.y, end.y})));
    }
    finger_ = vec2(camera.WorldToScreenPoint(start));
    touch.Press(finger_);
    drawing_ = true;
    next_ = 0;
  }

  void Draw(BotTouch& touch, const Camera&) {
    if (next_ < strokes_.size()) {
      finger_ = strokes_[next_++];
      touch.Move(finger_);
      return;
    }
    touch.Release(finger_);
    drawing_ = false;
    wait_ = 6;
  }

  bool mistake_ = false;
  bool drawing_ = false;
  std::vector<vec2> strokes_;
  size_t next_ = 0;
  // Kept between ticks (see Others).
  std::vector<AircraftController*> aircraft_, otherAircraft_;
  std::vector<Track> othersStore_;  // grown, never shrunk: its tracks keep their point lists' storage
  std::vector<const Track*> others_;
  Track mine_, trial_;
  std::vector<vec2> route_;
  vec2 finger_{0};
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeAirControlStrategy() { return std::make_unique<AirControlStrategy>(); }

}  // namespace airside::game
