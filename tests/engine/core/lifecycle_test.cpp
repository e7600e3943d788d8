/*
 * Checks when component hooks run, when destruction takes effect, and what copying and reparenting
 * do to an object tree. Recorder components append each hook to the shared gCalls log, stamped
 * with the frame count, and the tests compare that log with an exact sequence. Frames steps the
 * headless engine, so work done between two calls carries the number of the last finished frame.
 * Linker serves the copy test, where handles must be pointed at the copy's own parts.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

// Global, so it outlives each test; the fixture must empty it, or one test's hooks would show up
// in the next.
std::vector<std::string> gCalls;

// Writes every hook it receives as "<object>.<hook>@<frame>".
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Note(const char* hook) { gCalls.push_back(gameObject().name() + "." + hook + "@" + std::to_string(Time::frameCount())); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gCalls.clear();
  }
};

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake@0", "A.OnEnable@0"}));
  Frames(2);
  a->SetActive(false);
  a->SetActive(true);
  GameObject::Destroy(a);
  EXPECT_EQ(gCalls.back(), "A.OnEnable@2") << "destruction waits for the end of the frame";
  Frames(1);
  // Switching off and on between frames calls OnDisable and OnEnable at once, still stamped 2,
  // with no second Awake or Start. The doomed object gets no Update in frame 3, only OnDisable and
  // OnDestroy.
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        "A.Awake@0", "A.OnEnable@0", "A.Start@1", "A.Update@1", "A.LateUpdate@1",
                        "A.Update@2", "A.LateUpdate@2", "A.OnDisable@2", "A.OnEnable@2",
                        "A.OnDisable@3", "A.OnDestroy@3"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
  GameObject* spawner = GameObject::Create("Spawner");
  spawner->AddComponent<Recorder>()->onUpdate = [](Recorder& r) {
    // The frame check keeps it to one child; without it each Update would add another.
    // AddComponent runs the child's Awake and OnEnable inside frame 1, while Start waits for frame
    // 2.
    if (Time::frameCount() == 1) GameObject::Create("Child", &r.gameObject())->AddComponent<Recorder>();
  };
  Frames(2);
  std::vector<std::string> child;
  for (auto& c : gCalls)
    if (c.rfind("Child.", 0) == 0) child.push_back(c);
  EXPECT_EQ(child, (std::vector<std::string>{"Child.Awake@1", "Child.OnEnable@1", "Child.Start@2",
                                             "Child.Update@2", "Child.LateUpdate@2"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Awake was held back because of the inactive parent, and runs inside SetActive. Start is absent
  // because no frame has followed.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"C.Awake@1", "C.OnEnable@1"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  GameObject* a = GameObject::Create("A");
  auto*       r = a->AddComponent<Recorder>();
  Frames(1);
  r->SetEnabled(false);
  // Emptied after SetEnabled, so the log checked below covers just the two frames spent disabled.
  gCalls.clear();
  Frames(2);
  EXPECT_TRUE(gCalls.empty());
  r->SetEnabled(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnEnable@3"}));
}

TEST_F(Lifecycle, HandlesReadAsNoneAfterDestruction) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  Handle<GameObject> ha(a), hb(b);
  Handle<Recorder>   hr(b->AddComponent<Recorder>());
  GameObject::Destroy(a);
  EXPECT_TRUE(ha && hb && hr) << "still there until the end of the frame";
  EXPECT_TRUE(ha->destroyed());
  Frames(1);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.Get(), nullptr);
  // A new object may reuse the slot; the old handle still reads as none.
  GameObject* c = GameObject::Create("C");
  EXPECT_FALSE(ha);
  EXPECT_NE(Handle<GameObject>(c).Get(), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject* a = GameObject::Create("A");
  auto*       r = a->AddComponent<Recorder>();
  Frames(1);
  Component::Destroy(r);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a doomed component is no longer found";
  Frames(1);
  EXPECT_EQ(gCalls.back(), "A.OnDestroy@2");
  EXPECT_TRUE(a->components().empty());
  EXPECT_EQ(GameObject::Find("A"), a);
}

// Holds one sample of each kind of field the copy test looks at: a plain value, handles to objects
// inside and outside the copied tree, a component handle, and a vector mixing inside and outside.
// The awakes counter shows whether Awake has run.
class Linker : public Component {
  ENGINE_COMPONENT(Linker)
 public:
  int                            value = 0;
  Handle<GameObject>             inner;
  Handle<GameObject>             outer;
  Handle<Linker>                 sibling;
  std::vector<Handle<GameObject>> list;
  int                            awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheSubtree) {
  GameObject* outside  = GameObject::Create("Outside");
  GameObject* tmpl     = GameObject::Create("Template");
  tmpl->SetActive(false);  // a template never wakes
  GameObject* part     = GameObject::Create("Part", tmpl);
  part->transform().SetLocalPosition({1, 2, 0});
  auto* rootLink       = tmpl->AddComponent<Linker>();
  auto* partLink       = part->AddComponent<Linker>();
  rootLink->value      = 7;
  rootLink->inner      = part;
  rootLink->outer      = outside;
  rootLink->sibling    = partLink;
  rootLink->list       = {part, outside};

  GameObject* copy = GameObject::Instantiate(*tmpl);
  GameObject* copyPart = copy->FindChild("Part");
  ASSERT_NE(copyPart, nullptr);
  EXPECT_NE(copyPart, part);
  auto* copied = copy->GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  // References into the template now lead to the matching parts of the copy, while references out
  // of it, such as outer and list[1], still lead to the original object.
  EXPECT_EQ(copied->inner.Get(), copyPart);
  EXPECT_EQ(copied->sibling.Get(), copyPart->GetComponent<Linker>());
  EXPECT_EQ(copied->outer.Get(), outside);
  EXPECT_EQ(copied->list[0].Get(), copyPart);
  EXPECT_EQ(copied->list[1].Get(), outside);
  EXPECT_EQ(copyPart->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(copied->awakes, 0) << "copied inactive, like its template";
  EXPECT_EQ(rootLink->inner.Get(), part) << "the template is untouched";

  copy->SetActive(true);
  EXPECT_EQ(copied->awakes, 1);
  EXPECT_TRUE(copyPart->activeInHierarchy());
  Handle<Linker> copyHandle(copied);
  GameObject::Destroy(copy);
  Frames(1);
  EXPECT_FALSE(copyHandle);
  EXPECT_EQ(rootLink->inner.Get(), part) << "destroying the copy leaves the template whole";
}

TEST_F(Lifecycle, ReparentingKeepsWorldPositionWhenAsked) {
  GameObject* a = GameObject::Create("A");
  a->transform().SetLocalPosition({5, 0, 0});
  a->transform().SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("B");
  b->transform().SetLocalPosition({1, 1, 0});
  b->SetParent(a, true);
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  // World x stays 1, so under a parent at 5 with scale 2 the local value is (1 - 5) / 2 = -2.
  EXPECT_NEAR(b->transform().localPosition().x, -2, 1e-5);
  // Without keeping the world position the local -2 is retained, and with no parent it becomes the
  // world x.
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, -2, 1e-5);
  a->SetParent(b);
  a->SetParent(a);  // refused: would make a cycle
  EXPECT_EQ(a->parent(), b);
  EXPECT_TRUE(Logged("Cannot parent"));
}

}  // namespace
