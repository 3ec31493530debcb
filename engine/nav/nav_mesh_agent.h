#pragma once
// NavMeshAgent: walks its object over a built NavMeshSurface, steering around other agents. The crowd is
// updated once per frame (after routines); the agent writes its transform's position and turns it to face
// its motion. Moving the transform by code teleports the agent there.
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class NavMeshSurface;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float radius = 0.5f;
  float height = 2;
  float stoppingDistance = 0;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  // Asks for a path to the nearest walkable point to target; false when the agent is not on a navigation
  // mesh or nothing walkable is near the target.
  bool SetDestination(vec3 target);
  vec3 destination() const { return destination_; }
  bool hasPath() const;
  bool pathPending() const;
  // Along the path; infinity while the path is pending, 0 without a path.
  float remainingDistance() const;
  bool isOnNavMesh() const;
  vec3 velocity() const;
  // Moves the agent to the nearest walkable point to position and drops its path.
  bool Warp(vec3 position);
  void ResetPath();
  NavMeshSurface* surface() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavCrowd;
  friend class NavigationSystem;
  Ref<NavMeshSurface> surface_;
  int crowdIndex_ = -1;
  vec3 destination_{0};
  bool wantsDestination_ = false;  // kept across rebuilds of the surface
  vec3 lastWritten_{0};
  uint32_t lastVersion_ = ~0u;
  bool warnedOffMesh_ = false;
  float appliedMaxSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace airside
