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

Track TrackOf(const AircraftController& controller) {
  Track track;
  const AircraftBehaviour* body = controller.plane.Get();
  if (!body) return track;
  track.speed = body->speed;
  vec2 pos = Flat(body->transform()->position());
  track.points.push_back(pos);
  vec3 forward = body->transform()->forward();
  track.after = glm::length(vec2(forward.x, forward.z)) > 1e-4f ? glm::normalize(vec2(forward.x, forward.z)) : vec2(0, 1);
  if (body->isInLanding) {
    track.goneAfter = 0.4f;
    return track;
  }
  const std::vector<vec3>& path = controller.wayPoints;
  if (path.size() > 1)
    for (size_t i = size_t(std::max(0, body->currentWaypoint)); i < path.size(); ++i) track.points.push_back(Flat(path[i]));
  if (track.points.size() > 1) {
    vec2 last = track.points.back() - track.points[track.points.size() - 2];
    if (glm::length(last) > 1e-4f) track.after = glm::normalize(last);
  }
  track.landsAtEnd = bool(body->runway);
  return track;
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
    for (AircraftController* controller : level->Aircraft()) {
      if (!NeedsPath(*controller, *camera)) continue;
      std::vector<vec2> route = mistake_ ? CollisionRoute(*level, *controller) : LandingRoute(*level, *controller);
      if (route.empty()) continue;
      Start(touch, *camera, *controller, route);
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

  std::vector<Track> Others(const AirControlLevel& level, const AircraftController& self) const {
    std::vector<Track> tracks;
    for (AircraftController* other : level.Aircraft())
      if (other != &self && other->plane && other->plane->gameObject()->activeInHierarchy())
        tracks.push_back(TrackOf(*other));
    return tracks;
  }

  // Two aircraft heading for each other soon: the one that is not landing yet is given a way round.
  bool Resolve(BotTouch& touch, const AirControlLevel& level, const Camera& camera) {
    for (AircraftController* controller : level.Aircraft()) {
      const AircraftBehaviour* body = controller->plane.Get();
      if (!body || !body->gameObject()->activeInHierarchy() || body->isInLanding || !OnScreen(*body, camera)) continue;
      Track mine = TrackOf(*controller);
      float now = 1e9f;
      for (const Track& other : Others(level, *controller)) now = std::min(now, Separation(mine, other, kConflictLook));
      if (now >= kConflict) continue;
      float better = 0;
      std::vector<vec2> route = BestRoute(level, *controller, better);
      if (route.empty() || better < now + 2) continue;
      Start(touch, camera, *controller, route);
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
  std::vector<vec2> LandingRoute(const AirControlLevel& level, const AircraftController& controller) {
    float separation = 0;
    std::vector<vec2> best = BestRoute(level, controller, separation);
    if (best.empty()) return {};
    // No safe way yet: wait for the traffic to move on, unless this one is about to leave the field.
    const AircraftBehaviour& body = *controller.plane;
    vec2 from = Flat(body.transform()->position());
    vec2 ahead = from + vec2(body.transform()->forward().x, body.transform()->forward().z) * 8.f;
    if (separation < kSafe && InArea(ahead)) return {};
    return best;
  }

  // Of the straight line and a few detours to its runway, the one that keeps clearest of the traffic.
  std::vector<vec2> BestRoute(const AirControlLevel& level, const AircraftController& controller, float& separation) {
    const AircraftBehaviour& body = *controller.plane;
    const Runway* runway = level.RunwayFor(body.planeColor);
    if (!runway) return {};
    vec2 from = Flat(body.transform()->position());
    vec2 to = Flat(StripCentre(*runway));
    std::vector<Track> others = Others(level, controller);
    std::vector<std::vector<vec2>> candidates = {{from, to}};
    vec2 mid = (from + to) * 0.5f;
    vec2 side = glm::length(to - from) > 1e-3f ? glm::normalize(vec2(-(to - from).y, (to - from).x)) : vec2(1, 0);
    for (float offset : {12.f, -12.f, 22.f, -22.f}) candidates.push_back({from, mid + side * offset, to});
    for (vec2 via : {vec2(-17, 32), vec2(17, 32), vec2(-17, -34), vec2(17, -34), vec2(0, 8)})
      candidates.push_back({from, via, to});
    float bestScore = -1;
    std::vector<vec2> best;
    for (const std::vector<vec2>& c : candidates) {
      Track mine;
      mine.points = c;
      mine.speed = body.speed;
      mine.landsAtEnd = true;
      float separation = 1e9f;
      for (const Track& other : others) separation = std::min(separation, Separation(mine, other));
      float length = 0;
      for (size_t i = 0; i + 1 < c.size(); ++i) length += glm::distance(c[i], c[i + 1]);
      // Clear of traffic first, then the shorter way.
      float score = std::min(separation, kSafe * 2) * 10 - length * 0.1f;
      if (score > bestScore) {
        bestScore = score;
        best = c;
      }
    }
    separation = 1e9f;
    if (!best.empty()) {
      Track mine;
      mine.points = best;
      mine.speed = body.speed;
      mine.landsAtEnd = true;
      for (const Track& other : others) separation = std::min(separation, Separation(mine, other));
    }
    return best;
  }

  // The wrong line: circle the field, or fly to where another aircraft will be.
  std::vector<vec2> CollisionRoute(const AirControlLevel& level, const AircraftController& controller) {
    const AircraftBehaviour& body = *controller.plane;
    vec2 from = Flat(body.transform()->position());
    for (const Track& other : Others(level, controller)) {
      for (float t = 0.5f; t <= 8; t += kStep) {
        std::optional<vec2> p = other.At(t);
        if (!p || !InArea(*p) || std::abs(p->x) > kAreaX - 4 || std::abs(p->y) > kAreaZ - 6) continue;
        if (std::abs(glm::distance(from, *p) - body.speed * t) > 1.5f) continue;
        vec2 dir = glm::distance(from, *p) > 1e-3f ? glm::normalize(*p - from) : vec2(0, 1);
        return {from, *p, *p + dir * 12.f};
      }
    }
    // A loop round the middle of the field keeps it on screen until traffic arrives.
    std::vector<vec2> loop{from};
    float start = std::atan2(from.y, from.x);
    for (int i = 1; i <= 8; ++i) {
      float a = start + float(i) * 0.8f;
      loop.push_back({std::cos(a) * 13, std::sin(a) * 13});
    }
    return loop;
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
  vec2 finger_{0};
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeAirControlStrategy() { return std::make_unique<AirControlStrategy>(); }

}  // namespace airside::game
