#pragma once
// Static facade over the current engine's physics world: ray casts and overlap queries. Queries see the
// poses of the latest sync (each physics step, and once per frame before the first query).
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace airside {

class Collider;

struct Physics {
  static constexpr uint32_t AllLayers = kAllLayers;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = AllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(vec3 center, float radius, uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into the caller's vector (cleared first, its storage kept): per-step queries allocate nothing.
  static int OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static vec3 gravity();
  static void SetGravity(vec3 g);
  // Whether queries hit triggers when they pass UseGlobal (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Pushes transform changes made since the last sync into the world now.
  static void SyncTransforms();
};

}  // namespace airside
