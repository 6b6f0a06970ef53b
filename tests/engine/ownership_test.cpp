// Reference counting, the autorelease pool, deferred release of removed nodes,
// and removal while the node's own callbacks are running.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// A node that reports its destruction (into a flag that may outlive the test body).
using Flag = std::shared_ptr<bool>;
// Each call allocates its own bool, so two nodes in one test report separately, and shared
// ownership keeps the bool valid whichever goes first, the node or the test's local.
Flag flag() { return std::make_shared<bool>(false); }

class Tracked : public Node {
 public:
  // The result of init() goes to finish_create together with the node. The caller gets a plain
  // pointer it does not own: the single initial reference belongs to the autorelease pool.
  static Tracked* create(Flag destroyed) {
    auto* node = new Tracked(std::move(destroyed));
    return finish_create(node, node->init());
  }
  ~Tracked() override { *destroyed_ = true; }

 private:
  explicit Tracked(Flag destroyed) : destroyed_(std::move(destroyed)) {}
  Flag destroyed_;
};

using Ownership = EngineTest;

// The count of kept goes 1 (pool), 2 (pool and scene), then 1 once the pool is drained. The other
// node has no second owner, so the same drain destroys it.
TEST_F(Ownership, CreatedObjectsBelongToThePoolUntilRetained) {
  Flag kept_gone = flag(), dropped_gone = flag();
  Tracked* kept = Tracked::create(kept_gone);
  Tracked::create(dropped_gone);
  EXPECT_EQ(kept->reference_count(), 1);
  EXPECT_TRUE(AutoreleasePool::instance().contains(kept));
  scene_->add_child(kept);
  EXPECT_EQ(kept->reference_count(), 2);
  Director::instance().drain_autorelease_pool();
  EXPECT_TRUE(*dropped_gone);
  EXPECT_FALSE(*kept_gone);
  EXPECT_EQ(kept->reference_count(), 1);
}

TEST_F(Ownership, RemovedNodeLivesUntilTheEndOfTheFrame) {
  Flag gone = flag(), child_gone = flag();
  Tracked* node = Tracked::create(gone);
  node->add_child(Tracked::create(child_gone));
  scene_->add_child(node);
  // With the pool's references gone, the scene holds the last one. Surviving the removal below
  // therefore depends on the deferred release alone.
  Director::instance().drain_autorelease_pool();

  node->remove_from_parent();
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_FALSE(node->is_running());
  EXPECT_TRUE(scene_->children().empty());
  EXPECT_FALSE(*gone);  // still usable by code that is running on it
  step();
  EXPECT_TRUE(*gone);
  EXPECT_TRUE(*child_gone);  // the subtree goes with it
}

TEST_F(Ownership, ReaddingARemovedNodeKeepsIt) {
  Flag gone = flag();
  Tracked* node = Tracked::create(gone);
  Node* other = Node::create();
  scene_->add_child(node);
  scene_->add_child(other);
  step();
  node->remove_from_parent(false);
  other->add_child(node);
  // Runs past the frame end at which the release deferred by the removal falls due; the reference
  // taken by the new parent has to outlast it.
  step(2);
  EXPECT_FALSE(*gone);
  EXPECT_EQ(node->parent(), other);
  EXPECT_TRUE(node->is_running());
}

// Ways a node stops being part of the scene from inside its own callback.
struct RemovalCase {
  // Becomes the suffix of the generated test name, so it must be unique and free of spaces and
  // punctuation.
  const char* name;
  // self is the node whose action is running and holder is its parent; each variant acts on one of
  // them.
  std::function<void(Node* self, Node* holder)> remove;
};

class RemovalDuringCallback : public EngineTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringCallback, RemainingWorkNeverRuns) {
  Flag gone = flag();
  std::vector<std::string> log;
  Node* holder = Node::create();
  Tracked* node = Tracked::create(gone);
  holder->add_child(node);
  scene_->add_child(holder);
  // "first" is due at 0.05 s and "later" would be due at 0.15 s. The callback removes the node
  // while this very sequence is being stepped, so the sequence must stop after the current entry.
  node->run_action(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                       log.push_back("first");
                                       GetParam().remove(node, holder);
                                     }),
                                     CallFunc::create([&] { log.push_back("rest of sequence"); }),
                                     DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("later"); })}));
  // Has the same 0.05 s delay but was started second, so it falls due just after the removal, in
  // the same pass.
  node->run_action(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { log.push_back("other"); })}));
  node->schedule([&](float) { log.push_back("timer"); }, 0.2f, "t");
  // Sixty steps go well beyond the 0.2 s timer, so any work left behind would have reached the
  // log.
  step(60);
  // Only the log is compared, because the StopAllActions variant leaves the node in the scene.
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

INSTANTIATE_TEST_SUITE_P(
    Variants, RemovalDuringCallback,
    ::testing::Values(RemovalCase{"RemoveFromParent", [](Node* self, Node*) { self->remove_from_parent(); }},
                      RemovalCase{"RemoveWithoutCleanup", [](Node* self, Node*) { self->remove_from_parent(false); }},
                      RemovalCase{"ParentRemoved", [](Node*, Node* holder) { holder->remove_from_parent(); }},
                      RemovalCase{"ParentClearsChildren", [](Node*, Node* holder) { holder->remove_all_children(); }},
                      RemovalCase{"StopAllActions",
                                  [](Node* self, Node*) {
                                    // Actions and timers are stopped by separate calls, and the
                                    // node has both.
                                    self->stop_all_actions();
                                    self->unschedule_all_callbacks();
                                  }}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(Ownership, CallbackRemovingASiblingWithActionsIsSafe) {
  Flag sibling_gone = flag();
  std::vector<std::string> log;
  Node* node = Node::create();
  Tracked* sibling = Tracked::create(sibling_gone);
  scene_->add_child(node);
  scene_->add_child(sibling);
  // Started first and without delay, so it removes the sibling in the first step, before the
  // sibling's own actions get their turn.
  node->run_action(CallFunc::create([&] { sibling->remove_from_parent(); }));
  // Started later, so due later in the same pass: must not run.
  sibling->run_action(Sequence::create({CallFunc::create([&] { log.push_back("sibling"); }), RemoveSelf::create()}));
  sibling->run_action(RepeatForever::create(RotateBy::create(0.1f, 90)));
  sibling->schedule_once([&](float) { log.push_back("sibling timer"); }, 0.5f, "t");
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(*sibling_gone);
  // Passes the 0.5 s mark of the sibling's timer. The sibling is already destroyed, so only the
  // flag and the log may be read from here on.
  step(60);
  EXPECT_TRUE(log.empty());
}

TEST_F(Ownership, RemoveSelfActionDropsTheNodeAtTheEndOfTheFrame) {
  Flag gone = flag();
  std::vector<std::string> log;
  Tracked* node = Tracked::create(gone);
  scene_->add_child(node);
  node->run_action(Sequence::create(
      {FadeOut::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { log.push_back("after"); })}));
  // A 0.05 s fade takes three steps. After two the node is still fading; the third ends the fade,
  // runs RemoveSelf and releases the node at the end of that frame.
  step(2);
  EXPECT_FALSE(*gone);
  step();
  EXPECT_TRUE(*gone);
  EXPECT_TRUE(log.empty());
}

TEST_F(Ownership, ReplacedSceneExitsAndGoesAtTheStartOfTheNextFrame) {
  Flag old_gone = flag();
  Tracked* old_child = Tracked::create(old_gone);
  scene_->add_child(old_child);
  Scene* next = Scene::create();
  // Only records the request: the old scene stays current and running until the next step makes
  // the switch.
  Director::instance().replace_scene(next);
  EXPECT_EQ(Director::instance().running_scene(), scene_);
  EXPECT_TRUE(old_child->is_running());
  EXPECT_FALSE(next->is_running());
  step();
  EXPECT_EQ(Director::instance().running_scene(), next);
  EXPECT_TRUE(next->is_running());
  EXPECT_TRUE(*old_gone);
}

TEST_F(Ownership, ActionsAreRetainedWhileRunningAndReleasedWhenDone) {
  Node* node = Node::create();
  scene_->add_child(node);
  // The extra reference keeps the action readable after it finishes; without it the scheduler's
  // release would destroy it before is_done() is checked.
  RefPtr<Action> watch = node->run_action(MoveBy::create(0.05f, {1, 0}));
  Director::instance().drain_autorelease_pool();
  EXPECT_EQ(watch->reference_count(), 2);  // ours and the scheduler's
  step(3);
  EXPECT_EQ(watch->reference_count(), 1);
  EXPECT_TRUE(watch->is_done());
}

TEST_F(Ownership, ActionsWaitUntilTheirNodeRuns) {
  // Held by a RefPtr because the node has no parent during the first five steps, and the pool's
  // reference does not last that long.
  RefPtr<Node> node = Node::create();
  node->run_action(MoveBy::create(0.05f, {30, 0}));
  step(5);
  EXPECT_FLOAT_EQ(node->position_x(), 0);
  scene_->add_child(node.get());
  // Three steps cover the full 0.05 s and all 30 units, so the five steps spent waiting must not
  // have advanced the action.
  step(3);
  EXPECT_FLOAT_EQ(node->position_x(), 30);
}

TEST_F(Ownership, ChildrenKeepDrawingOrderAndLookups) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  scene_->add_child(a, 1, 7);
  scene_->add_child(b, -1, "b");
  scene_->add_child(c, 1);
  // b comes first with z -1; a and c tie at 1 and keep the order in which they were added.
  EXPECT_EQ(scene_->children(), (std::vector<Node*>{b, a, c}));
  scene_->reorder_child(a, 1);  // same z again: moves behind later arrivals
  EXPECT_EQ(scene_->children(), (std::vector<Node*>{b, c, a}));
  c->set_local_z_order(-2);
  EXPECT_EQ(scene_->children(), (std::vector<Node*>{c, b, a}));
  EXPECT_EQ(scene_->get_child_by_tag(7), a);
  EXPECT_EQ(scene_->get_child_by_name("b"), b);
  scene_->remove_child_by_tag(7);
  EXPECT_EQ(scene_->get_child_by_tag(7), nullptr);
}

TEST_F(Ownership, RemovingChildrenOfManyKeepsTheRestInOrder) {
  // Children are found by their place in the drawing order; equal z values and re-ordered ones included.
  std::vector<Node*> nodes;
  for (int i = 0; i < 12; ++i) {
    nodes.push_back(Node::create());
    // Gives three groups of equal z: 0 3 6 9, then 1 4 7 10, then 2 5 8 11.
    scene_->add_child(nodes.back(), i % 3);
  }
  scene_->reorder_child(nodes[0], 2);
  nodes[4]->set_local_z_order(0);
  // Nodes 0 and 4 have changed groups since they were added, while 7 and 11 still sit among equals
  // in their first group.
  for (int i : {7, 0, 4, 11}) nodes[i]->remove_from_parent();
  std::vector<Node*> expected;
  // The survivors kept their first z, so i % 3 still gives their group: 3 6 9, 1 10, 2 5 8.
  for (int z = 0; z <= 2; ++z)
    for (int i : {1, 2, 3, 5, 6, 8, 9, 10})
      if (i % 3 == z) expected.push_back(nodes[i]);
  EXPECT_EQ(scene_->children(), expected);
  // No step has run since the removal, so the deferred release still keeps these nodes alive to be
  // read.
  for (int i : {7, 0, 4, 11}) EXPECT_EQ(nodes[i]->parent(), nullptr);
}

}  // namespace
}  // namespace engine_test
