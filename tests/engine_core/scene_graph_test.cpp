// SPDX-License-Identifier: MIT
// The scene graph: transforms, z order, life cycle, drawing order and opacity.
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "stage.h"

using namespace engine;
using engine_test::StageTest;

namespace {

// Checks the geometry, child order, life cycle and drawing of nodes placed under the running scene
// that StageTest sets up. Most tests build a small tree and ask it for results directly; those
// about updates and the director's drawing step whole frames. For drawing, Painter nodes log their
// own draw calls and Recorder takes the renderer's place, so order, opacity and vertices can be
// compared without a screen.
class SceneGraphTest : public StageTest {};

// The tolerance absorbs the float rounding that rotation brings in.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

TEST_F(SceneGraphTest, NestedRotationAndScaleCompose) {
    Node* parent = addNode();
    parent->setPosition(100, 100);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    Node* child = addNode(parent);
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);

    // Local (10, 5) is the child's anchor, so it lands on (10, 0) in the parent. Scaling by 2
    // gives (20, 0), the clockwise quarter turn gives (0, -20), and the parent's position makes it
    // (100, 80).
    expectNear(child->convertToWorldSpace({10, 5}), {100, 80});  // the anchor sits on the position
    expectNear(child->convertToWorldSpace({20, 5}), {100, 60});
    child->setRotation(90);
    // The child's own turn comes first: 10 to the right of the anchor becomes 10 below it, at (10,
    // -10) in the parent. Scaled and turned again that is (-20, -20), hence (80, 80).
    expectNear(child->convertToWorldSpace({20, 5}), {80, 80});
    expectNear(child->convertToNodeSpace({80, 80}), {20, 5});
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, -7})), {3, -7});

    parent->setRotation(0);
    parent->setScaleX(2);
    parent->setScaleY(3);
    child->setRotation(0);
    child->setAnchorPoint({0, 0});
    child->setPosition(10, 10);
    // Each axis has its own scale: 100 + 2 * 10 and 100 + 3 * 10.
    expectNear(child->convertToWorldSpace({0, 0}), {120, 130});
    expectNear(child->convertToWorldSpace({1, 1}), {122, 133});
}

TEST_F(SceneGraphTest, BoundingBoxIsTheTransformedContentInTheParent) {
    Node* n = addNode();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);
    // Half the size is taken off the position: 50 - 10 and 50 - 5.
    EXPECT_EQ(n->getBoundingBox(), Rect(40, 45, 20, 10));
    n->setRotation(90);
    // A quarter turn about the centre swaps width and height, so the box is 10 by 20 and still
    // centred on (50, 50).
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.getMinX(), 45, 1e-4);
    EXPECT_NEAR(r.getMinY(), 40, 1e-4);
    EXPECT_NEAR(r.size.width, 10, 1e-4);
    EXPECT_NEAR(r.size.height, 20, 1e-4);
}

TEST_F(SceneGraphTest, LayersArePlacedByTheirCornerButTurnAboutTheirCentre) {
    auto layer = LayerColor::create(Color4B(1, 2, 3, 255), 200, 100);
    scene->addChild(layer);
    layer->setPosition(30, 40);
    EXPECT_EQ(layer->getBoundingBox(), Rect(30, 40, 200, 100));
    layer->setRotation(180);
    // The centre is at (130, 90). The corner lies (-100, -50) from it, and half a turn puts it at
    // (100, 50) from it.
    expectNear(layer->convertToWorldSpace({0, 0}), {230, 140});
    layer->setRotation(0);
    layer->setScale(0.5f);
    // At half scale the corner is only (-50, -25) from the same centre.
    expectNear(layer->convertToWorldSpace({0, 0}), {80, 65});
    // With no size given, a layer takes the design size that StageTest sets.
    EXPECT_EQ(Layer::create()->getContentSize(), Size(640, 1136));
}

TEST_F(SceneGraphTest, ChildrenAreSortedByZAndKeepArrivalOrderWithinAZ) {
    auto names = [this] {
        std::string s;
        for (auto& c : scene->getChildren()) s += c->getName();
        return s;
    };
    const std::pair<const char*, int> adds[] = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}};
    for (auto [name, z] : adds) {
        auto n = Node::create();
        n->setName(name);
        // The first letter doubles as the tag, so the lookups below can use 'b' or 'd'.
        scene->addChild(n, z, name[0]);
    }
    EXPECT_EQ(names(), "dbeac");
    // `b` counts as the newest arrival at its new z, so it goes behind `a` and `c`.
    scene->reorderChild(scene->getChildByTag('b'), 1);
    EXPECT_EQ(names(), "deacb");
    // Changing z on the node itself must reorder the parent's list too.
    scene->getChildByTag('d')->setZOrder(5);
    EXPECT_EQ(names(), "eacbd");
    scene->removeChildByTag('a');
    EXPECT_EQ(names(), "ecbd");
    EXPECT_EQ(scene->getChildByTag('z'), nullptr);
}

TEST_F(SceneGraphTest, EnterAndExitReachTheWholeSubtree) {
    auto branch = Node::create();
    Node* leaf = addNode(branch);
    // Having a parent is not enough: the branch is not in a running scene yet.
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(leaf->isRunning());
    Ptr<Node> keep = branch;
    branch->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_FALSE(branch->isRunning());
    EXPECT_EQ(branch->getParent(), nullptr);
}

TEST_F(SceneGraphTest, ANodeCannotTakeItsOwnAncestorAsAChild) {
    auto root = Node::create();
    Node* mid = addNode(root);
    Node* leaf = addNode(mid);
    // `root` is already above `leaf`, so this would close a loop. The call is expected to change
    // nothing, as is the next one.
    leaf->addChild(root);
    mid->addChild(root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(leaf->getChildrenCount(), 0u);
    // The one child is `leaf`, which was there before.
    EXPECT_EQ(mid->getChildrenCount(), 1u);
    scene->addChild(root);  // still a plain tree: entering and drawing end
    frames(1);
    EXPECT_TRUE(leaf->isRunning());
}

TEST_F(SceneGraphTest, UpdatesMayRemoveSiblingsAndThemselves) {
    // Leaves the scene in its first update and takes `other` along. The counter is a pointer to a
    // local of the test, so it can be read after the nodes are gone.
    struct Remover : Node {
        Node* other = nullptr;
        int* runs = nullptr;
        void update(float) override {
            ++*runs;
            if (other) other->removeFromParent();
            // Comes last, because it may drop the last reference to this node.
            removeFromParent();
        }
    };
    int runs = 0;
    std::vector<Remover*> made;
    for (int i = 0; i < 4; ++i) {
        Ptr<Remover> r(new Remover());
        r->runs = &runs;
        scene->addChild(r);
        r->scheduleUpdate();
        // Raw pointers, so this list does not keep the nodes alive. They are used only before the
        // frames run.
        made.push_back(r.get());
    }
    made[0]->other = made[1];
    made[2]->other = made[3];
    frames(3);
    EXPECT_EQ(runs, 2);  // 0 and 2 ran, each took a sibling with it
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Records the order of draws and the opacity each node was given.
class Recorder : public Renderer {
  public:
    // Starting from zero makes the quad count that of the latest frame.
    void beginFrame(const Color4B&) override { mQuads = 0; }
    void drawQuad(Texture2D*, const Vertex quad[4], BlendMode) override {
        ++mQuads;
        // Copied for reading after the draw; a later quad overwrites an earlier one.
        for (int i = 0; i < 4; ++i) lastQuad[i] = quad[i];
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    Vertex lastQuad[4];
};

struct Drawn {
    std::string name;
    float opacity;
};

// Logs its name and the opacity it is handed in place of drawing. The log belongs to the test and
// must outlive the node.
class Painter : public Node {
  public:
    static Ptr<Painter> make(std::vector<Drawn>* log, const std::string& name) {
        Ptr<Painter> p(new Painter());
        p->mLog = log;
        p->setName(name);
        return p;
    }
    void draw(Renderer&, const AffineTransform&, float opacity) override {
        mLog->push_back({getName(), opacity});
    }

  private:
    std::vector<Drawn>* mLog = nullptr;
};

TEST_F(SceneGraphTest, VisitDrawsNegativeZFirstSkipsHiddenAndCascadesOpacity) {
    std::vector<Drawn> log;
    auto root = Painter::make(&log, "root");
    scene->addChild(root);
    root->setOpacity(128);
    // Children with a negative z are drawn before their parent, the others after it.
    root->addChild(Painter::make(&log, "front"), 1);
    root->addChild(Painter::make(&log, "back"), -1);
    auto hidden = Painter::make(&log, "hidden");
    hidden->addChild(Painter::make(&log, "under-hidden"));
    // Hiding a node hides what is below it, so three of the five painters reach the log.
    hidden->setVisible(false);
    root->addChild(hidden, 2);

    Recorder r;
    scene->visit(r, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].name, "back");
    EXPECT_EQ(log[1].name, "root");
    EXPECT_EQ(log[2].name, "front");
    EXPECT_NEAR(log[1].opacity, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(log[2].opacity, 1.0f);  // cascading is off by default

    log.clear();
    // Now the parent's 128/255 multiplies the child's full opacity, so "front" gets about 0.502.
    root->setCascadeOpacityEnabled(true);
    scene->visit(r, AffineTransform::identity(), 1.0f);
    EXPECT_NEAR(log[2].opacity, 128 / 255.0f, 1e-6);
}

TEST_F(SceneGraphTest, ColourLayerDrawsOneQuadThroughTheDirector) {
    auto layer = LayerColor::create(Color4B(10, 20, 30, 255), 100, 50);
    layer->setPosition(5, 6);
    layer->setOpacity(51);
    scene->addChild(layer);
    Recorder r;
    Director::getInstance().setRenderer(&r);
    frames(1);
    // The recorder is a local, so the director must let go of it before the test returns.
    Director::getInstance().setRenderer(nullptr);
    EXPECT_EQ(r.quadsDrawn(), 1u);
    EXPECT_EQ(r.lastQuad[0].pos, Vec2(5, 6));
    // Corner 3 lies opposite corner 0: 5 + 100 and 6 + 50.
    EXPECT_EQ(r.lastQuad[3].pos, Vec2(105, 56));
    // The opacity shows up in alpha alone; the colour channels are not multiplied by it.
    EXPECT_EQ(r.lastQuad[0].color, Color4B(10, 20, 30, 51));
}

}  // namespace
