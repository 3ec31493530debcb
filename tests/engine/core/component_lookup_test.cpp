// Look-ups of components by type: the class itself, its bases, interfaces it implements (also where that part
// does not start the object) and unrelated types, each asked with the type tables cold and then warm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

struct ITappable {
  virtual ~ITappable() = default;
  virtual int Tap() = 0;
};
struct IScored {
  virtual ~IScored() = default;
  int score = 7;
};

struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape, ITappable {
  int Tap() override { return 1; }
};
// The component part sits after another base: a look-up must move the pointer, not just reinterpret it.
struct ScoredTile : IScored, Component, ITappable {
  int Tap() override { return 2; }
};
struct Unrelated : Component {};

// Which of the asked-for types each made class is.
struct Case {
  std::string made;
  bool shape, circle, square, tappable, scored, unrelated;
};

GameObject* Make(const std::string& made) {
  GameObject* go = GameObject::Create(made);
  if (made == "Circle") go->AddComponent<Circle>();
  if (made == "Square") go->AddComponent<Square>();
  if (made == "ScoredTile") go->AddComponent<ScoredTile>();
  if (made == "Unrelated") go->AddComponent<Unrelated>();
  return go;
}

template <class T> void ExpectLookUp(GameObject* go, bool is) {
  Component* c = go->components().back().get();
  T* expected = dynamic_cast<T*>(c);
  ASSERT_EQ(expected != nullptr, is);
  EXPECT_EQ(go->GetComponent<T>(), expected);
  EXPECT_EQ(ComponentAs<T>(c), expected);
  EXPECT_EQ(ComponentAs<T>(static_cast<const Component*>(c)), expected);
}

TEST(ComponentLookUp, FindsClassesBasesAndInterfacesLikeATypeCheck) {
  const std::vector<Case> cases = {
      {"Circle", true, true, false, false, false, false},
      {"Square", true, false, true, true, false, false},
      {"ScoredTile", false, false, false, true, true, false},
      {"Unrelated", false, false, false, false, false, true},
  };
  Engine engine;
  for (int round = 0; round < 2; ++round) {  // first answers fill the tables, second ones read them
    for (const Case& c : cases) {
      SCOPED_TRACE(c.made + (round ? ", warm" : ", cold"));
      GameObject* go = Make(c.made);
      ExpectLookUp<Shape>(go, c.shape);
      ExpectLookUp<Circle>(go, c.circle);
      ExpectLookUp<Square>(go, c.square);
      ExpectLookUp<ITappable>(go, c.tappable);
      ExpectLookUp<IScored>(go, c.scored);
      ExpectLookUp<Unrelated>(go, c.unrelated);
      EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
      EXPECT_EQ(go->GetComponent<Component>(), go->transform());  // the first one
    }
  }
  GameObject* tile = Make("ScoredTile");
  EXPECT_EQ(tile->GetComponent<ITappable>()->Tap(), 2);
  EXPECT_EQ(tile->GetComponent<IScored>()->score, 7);
}

TEST(ComponentLookUp, ListsAndSearchesThroughTheTree) {
  Engine engine;
  GameObject* root = Make("Square");
  GameObject* child = GameObject::Create("child", root->transform());
  child->AddComponent<Circle>();
  child->AddComponent<ScoredTile>();
  EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<ITappable>().size(), 2u);
  EXPECT_EQ(child->GetComponents<ITappable>().size(), 1u);
  EXPECT_EQ(child->GetComponentInParent<Square>(), root->GetComponent<Square>());
  EXPECT_EQ(GameObject::FindObjectOfType<ScoredTile>(), child->GetComponent<ScoredTile>());
  // A component on its way out is no longer found.
  GameObject::Destroy(child->GetComponent<Circle>());
  EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 1u);
}

}  // namespace
