/*
 * Moves agents over one Detour mesh and keeps the crowd's view of them in step with their
 * transforms. Placing an agent snaps it to the mesh, adds it to the crowd and stores its crowd
 * index, through which later calls reach it. Update makes three passes: take over outside moves
 * and changed settings, step the crowd, then write positions and headings back. Detour's heights
 * lie lift_ above the world's, so points are raised on the way in and lowered on the way out.
 */
#include "engine/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace airside {

namespace {
constexpr int kAvoidanceQuality = 1;  // medium of the four set below

vec3 Load(const float* p) { return {p[0], p[1], p[2]}; }

// Half sizes of the search box for placing an agent: radius 0.5 and height 2 give 1, 2, 1. The
// floor of 1 keeps the search useful for very small agents.
vec3 PlacementExtents(const NavMeshAgent* a) {
  float side = std::max(2 * a->radius, 1.0f);
  return {side, std::max(a->height, 1.0f), side};
}
}  // namespace

NavCrowd::NavCrowd(NavMeshSurface* owner, NavMeshPtr mesh, float lift, float maxAgentRadius, int maxAgents)
    : owner_(owner), mesh_(std::move(mesh)), lift_(lift) {
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), 2048)) || !crowd_ ||
      !crowd_->init(std::max(maxAgents, 1), maxAgentRadius, mesh_.get())) {
    Log::Error("Navigation crowd could not be created");
    // A null crowd_ makes valid() false, and the agent methods test it before use. query_ is left
    // for the destructor to free.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // Avoidance settings from coarse to fine; agents use kAvoidanceQuality.
  dtObstacleAvoidanceParams params;
  // Starting from slot 0 keeps Detour's defaults for the fields the loop does not set.
  std::memcpy(&params, crowd_->getObstacleAvoidanceParams(0), sizeof(params));
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    params.velBias = 0.5f;
    params.adaptiveDivs = levels[i][0];
    params.adaptiveRings = levels[i][1];
    params.adaptiveDepth = levels[i][2];
    crowd_->setObstacleAvoidanceParams(i, &params);
  }
}

NavCrowd::~NavCrowd() {
  // Agents must let go first, because Detach still calls into crowd_. mesh_ is a member and
  // outlives both frees, so the crowd and query never point at a freed mesh.
  DetachAll();
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
}

std::optional<vec3> NavCrowd::Nearest(vec3 p, vec3 halfExtents) const {
  if (!query_) return std::nullopt;
  float center[3] = {p.x, p.y + lift_, p.z};
  float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // The search succeeds even when the box holds no polygon and tells so only by a zero ref, so
  // both are tested.
  if (dtStatusFailed(query_->findNearestPoly(center, ext, crowd_ ? crowd_->getFilter(0) : nullptr, &ref, nearest)) ||
      !ref)
    return std::nullopt;
  return vec3(nearest[0], nearest[1] - lift_, nearest[2]);
}

// Ranges scale with the radius: 0.5 gives a neighbour query range of 6 and a path optimisation
// range of 15. The lower bounds keep zero or negative settings from reaching the crowd.
dtCrowdAgentParams NavCrowd::ParamsOf(const NavMeshAgent* a, float maxSpeed) const {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(a->radius, 0.01f);
  p.height = std::max(a->height, 0.01f);
  p.maxAcceleration = std::max(a->acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceQuality;
  p.separationWeight = 2;
  return p;
}

// Shared by Attach and by SyncBefore after a teleport, so it leaves agents_ and surface_ to the
// caller.
bool NavCrowd::AddToCrowd(NavMeshAgent* a, vec3 position) {
  if (!crowd_) return false;
  auto at = Nearest(position, PlacementExtents(a));
  if (!at) return false;
  float pt[3] = {at->x, at->y + lift_, at->z};
  dtCrowdAgentParams params = ParamsOf(a, a->speed);
  int idx = crowd_->addAgent(pt, &params);
  if (idx < 0) {
    Log::Warning("NavMeshAgent '" + a->gameObject()->name + "': the crowd is full; raise maxAgents on the surface");
    return false;
  }
  a->crowdIndex_ = idx;
  // Remembers what the crowd was given, so SyncBefore can tell a later change.
  a->appliedMaxSpeed_ = params.maxSpeed;
  a->appliedAcceleration_ = a->acceleration;
  a->appliedRadius_ = a->radius;
  a->appliedHeight_ = a->height;
  Transform* t = a->transform();
  // Stores the transform's own position, not the snapped one; otherwise the next SyncBefore would
  // take the gap between them for a teleport.
  a->lastWritten_ = t->position();
  a->lastVersion_ = t->version();
  // A fresh crowd slot has no target, so a destination from before a rebuild or teleport is asked
  // for again. The agent counts as placed even if that fails.
  if (a->wantsDestination_) RequestTarget(a, a->destination_);
  return true;
}

bool NavCrowd::Attach(NavMeshAgent* a, vec3 position) {
  AIRSIDE_ASSERT(a->crowdIndex_ < 0, "detach an agent before attaching it again");
  if (!AddToCrowd(a, position)) return false;
  a->surface_ = owner_;
  a->warnedOffMesh_ = false;
  agents_.push_back(a);
  return true;
}

// Leaves wantsDestination_ and destination_ alone, which lets a later Attach resume the walk.
void NavCrowd::Detach(NavMeshAgent* a) {
  if (a->crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
  a->surface_.Reset();
  agents_.erase(std::remove(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(a)), agents_.end());
}

std::vector<Ref<NavMeshAgent>> NavCrowd::DetachAll() {
  // Loops over a copy because Detach erases from agents_.
  std::vector<Ref<NavMeshAgent>> out = agents_;
  for (auto& r : out)
    if (NavMeshAgent* a = r.Get()) Detach(a);
  agents_.clear();
  return out;
}

bool NavCrowd::RequestTarget(NavMeshAgent* a, vec3 target) {
  if (!crowd_ || a->crowdIndex_ < 0) return false;
  // Two searches: a wide one finds the point, then a tight one around it gets the polygon ref,
  // which Nearest does not return. Radius 0.5 and height 2 search 2 units sideways and 4 up and
  // down.
  vec3 side(std::max(4 * a->radius, 2.0f));
  auto at = Nearest(target, {side.x, std::max(2 * a->height, 2.0f), side.z});
  if (!at) return false;
  float center[3] = {at->x, at->y + lift_, at->z};
  float ext[3] = {0.1f, 0.5f, 0.1f};
  dtPolyRef ref = 0;
  float pt[3];
  query_->findNearestPoly(center, ext, crowd_->getFilter(0), &ref, pt);
  if (!ref || !crowd_->requestMoveTarget(a->crowdIndex_, ref, pt)) return false;
  // Keeps the snapped point rather than the one asked for. A failed request returns earlier and
  // leaves the old destination in place.
  a->destination_ = *at;
  a->wantsDestination_ = true;
  return true;
}

void NavCrowd::ResetTarget(NavMeshAgent* a) {
  if (crowd_ && a->crowdIndex_ >= 0) crowd_->resetMoveTarget(a->crowdIndex_);
  a->wantsDestination_ = false;
}

const dtCrowdAgent* NavCrowd::AgentState(const NavMeshAgent* a) const {
  if (!crowd_ || a->crowdIndex_ < 0) return nullptr;
  return crowd_->getAgent(a->crowdIndex_);
}

float NavCrowd::RemainingDistance(const NavMeshAgent* a) const {
  const dtCrowdAgent* ag = AgentState(a);
  if (!ag) return 0;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return std::numeric_limits<float>::infinity();
    case DT_CROWDAGENT_TARGET_VALID:
      break;
    default:
      return 0;
  }
  // Adds up the legs through the corners Detour currently holds. These may stop short of the goal,
  // in which case the rest counts as a straight line, so the result can be too low on a winding
  // path. Legs of 3 and 4 with 10 left to the target give 17.
  vec3 p = Load(ag->npos);
  float d = 0;
  for (int i = 0; i < ag->ncorners; ++i) {
    vec3 c = Load(&ag->cornerVerts[i * 3]);
    d += glm::length(c - p);
    p = c;
  }
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    d += glm::length(Load(ag->targetPos) - p);
  return d;
}

bool NavCrowd::SyncBefore(NavMeshAgent* a) {
  Transform* t = a->transform();
  // A new version alone is not enough: the position must also differ by more than 0.001, so
  // turning in place keeps the crowd slot.
  if (t->version() != a->lastVersion_ && glm::length(t->position() - a->lastWritten_) > 1e-3f) {
    // Moved by code (or by a parent): continue from there.
    crowd_->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    if (!AddToCrowd(a, t->position())) return false;
  }
  // Arrival sets the top speed to zero but keeps the target, so the agent walks on if the distance
  // grows again. wantsDestination_ is needed because RemainingDistance is also 0 without a target;
  // a pending path is infinite and never counts as arrived.
  bool arrived = a->stoppingDistance > 0 && a->wantsDestination_ && RemainingDistance(a) <= a->stoppingDistance;
  float maxSpeed = a->isStopped || arrived ? 0.0f : a->speed;
  if (maxSpeed != a->appliedMaxSpeed_ || a->acceleration != a->appliedAcceleration_ ||
      a->radius != a->appliedRadius_ || a->height != a->appliedHeight_) {
    dtCrowdAgentParams params = ParamsOf(a, maxSpeed);
    crowd_->updateAgentParameters(a->crowdIndex_, &params);
    a->appliedMaxSpeed_ = maxSpeed;
    a->appliedAcceleration_ = a->acceleration;
    a->appliedRadius_ = a->radius;
    a->appliedHeight_ = a->height;
  }
  return true;
}

void NavCrowd::WriteBack(NavMeshAgent* a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
  Transform* t = a->transform();
  if (a->updatePosition) t->SetPosition(Load(ag->npos) - vec3(0, lift_, 0));
  vec3 flat(ag->vel[0], 0, ag->vel[2]);
  // Below 0.1 units per second the direction is mostly noise, so the heading is kept.
  if (a->updateRotation && glm::length(flat) > 0.1f) {
    quat from = t->rotation();
    quat to = math::LookRotation(glm::normalize(flat));
    float angle = math::Angle(from, to);
    float step = a->angularSpeed * dt;
    // Turns by at most step: at 120 degrees per second and dt 0.05 that is 6, so a 90 degree turn
    // goes 6/90 of the way. Testing angle <= 0 avoids dividing by zero.
    t->SetRotation(angle <= step || angle <= 0 ? to : glm::slerp(from, to, step / angle));
  }
  // Read back after the writes, so the agent's own motion is not taken for a teleport next time.
  a->lastWritten_ = t->position();
  a->lastVersion_ = t->version();
}

void NavCrowd::Update(float dt) {
  if (!crowd_ || agents_.empty()) return;
  for (size_t i = 0; i < agents_.size();) {
    NavMeshAgent* a = agents_[i].Get();
    if (a && SyncBefore(a)) {
      ++i;
      continue;
    }
    // SyncBefore has already freed the crowd slot, so only the agent's side is cleared.
    if (a) {  // teleported off the surface
      a->surface_.Reset();
      a->crowdIndex_ = -1;
    }
    agents_.erase(agents_.begin() + long(i));
  }
  crowd_->update(dt, nullptr);
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.Get()) WriteBack(a, dt);
}

}  // namespace airside
