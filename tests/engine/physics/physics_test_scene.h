/*
 * Builds named objects carrying one collider each and records what physics and the pointer report
 * back to them. MakeBox and MakeSphere return the collider, through which a test can reach the
 * object and add further components. ContactLog and Clickable are such components, gathering the
 * callbacks of the object they sit on. Contact events identify the other object by name alone, so
 * objects that a test must tell apart need distinct names.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace airside::test {

// Counts the pointer events a collider's object receives.
struct Clickable : Component {
  int downs = 0, drags = 0, ups = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseDrag() override { ++drags; }
  void OnMouseUp() override { ++ups; }
};

inline BoxCollider* MakeBox(const std::string& name, vec3 pos, vec3 size = vec3(1), bool trigger = false,
                            int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(pos);
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

inline SphereCollider* MakeSphere(const std::string& name, vec3 pos, float radius = 0.5f, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* s = go->AddComponent<SphereCollider>();
  s->radius = radius;
  s->isTrigger = trigger;
  return s;
}

// Records every trigger and collision callback its object receives, as "enter:other" etc.
struct ContactLog : Component {
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  // Compares whole strings, so the argument must be the full event, such as "enter:ball"; each
  // match adds 1.
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
  void OnTriggerEnter(Collider* o) override { events.push_back("enter:" + o->gameObject()->name); }
  void OnTriggerStay(Collider* o) override { events.push_back("stay:" + o->gameObject()->name); }
  void OnTriggerExit(Collider* o) override { events.push_back("exit:" + o->gameObject()->name); }
  void OnCollisionEnter(const Collision& c) override {
    // The Collision is copied on the first touch alone; stays and parts add only text, so
    // positions in the two lists do not match up.
    events.push_back("hit:" + c.gameObject->name);
    collisions.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { events.push_back("touch:" + c.gameObject->name); }
  void OnCollisionExit(const Collision& c) override { events.push_back("part:" + c.gameObject->name); }
};

}  // namespace airside::test
