// SPDX-License-Identifier: MIT
#include "engine/scene_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame.h"

using namespace engine;

namespace {

// Checks how SceneReader turns scene text into a node tree: the exact error for malformed input,
// and the tree, bindings and notifications for good input. The fixture registers loaders that make
// TestRoot and TestChild nodes, and these write down each callback the reader makes through
// record(). The loaders are plain functions with no link to the running test, so the events travel
// through this shared pointer. SetUp aims it at the fixture's list and TearDown clears it.
// Comparing that list with an expected one proves the order of binding and loading.
std::vector<std::string>* gEvents = nullptr;

// Does nothing while no list is set, so a node may be used outside a running test.
void record(const std::string& e) {
    if (gEvents) gEvents->push_back(e);
}

// The root of a scene file, as a game dialog would be.
class TestRoot : public Layer, public MemberBinder, public SelectorResolver, public NodeLoadedListener {
  public:
    static Ptr<TestRoot> create() {
        Ptr<TestRoot> r(new TestRoot());
        r->init();
        return r;
    }
    // The name is recorded before any check, so events also shows members the root turned down.
    // Returning false tells the reader that the name is not bound, which it reports as a warning.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        record("member " + name);
        if (target != this) return false;
        // The comma stores the node and then returns true. The stored pointers are plain ones and
        // hold good just as long as the tree keeps the nodes.
        if (name == "mTitle") return (mTitle = node), true;
        if (name == "mBand") return (mBand = node), true;
        if (name == "mButton") return (mButton = node), true;
        return false;
    }
    // An empty callback means that the selector is unknown. The one for retry captures this, so it
    // must not be run after the root is gone.
    MenuItem::Callback onResolveMenuSelector(Ref*, const std::string& name) override {
        record("selector " + name);
        if (name == "retry") return [this](Ref*) { ++mRetries; };
        return {};
    }
    void onNodeLoaded(Node*, SceneReader*) override { record("loaded root"); }
    Node *mTitle = nullptr, *mBand = nullptr, *mButton = nullptr;
    int mRetries = 0;
};

class TestChild : public Node, public NodeLoadedListener {
  public:
    // Hands the child out as a plain Node, the type the loader library asks for; mLabel then tells
    // the A, A1, A2 and B nodes apart in events.
    static Ptr<Node> make(const std::string& name) {
        Ptr<TestChild> c(new TestChild());
        c->mLabel = name;
        return Ptr<Node>(c.get());
    }
    void onNodeLoaded(Node*, SceneReader*) override { record("loaded " + mLabel); }
    std::string mLabel;
};

class SceneReaderTest : public controls_test::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gEvents = &events;
        // The key is the text that follows class= in a scene file. What a loader makes must also
        // fit the node type on that line: Layer class=TestRoot works, Sprite class=TestRoot is an
        // error.
        library.registerNodeLoader("TestRoot", [] { return Ptr<Node>(TestRoot::create().get()); });
        library.registerNodeLoader("A", [] { return TestChild::make("A"); });
        library.registerNodeLoader("A1", [] { return TestChild::make("A1"); });
        library.registerNodeLoader("A2", [] { return TestChild::make("A2"); });
        library.registerNodeLoader("B", [] { return TestChild::make("B"); });
        auto frame = SpriteFrame::create(solidTexture(8, 8).get(), Rect(0, 0, 8, 8));
        // Puts an 8 x 8 frame in the shared cache under a file-like name, so image=test_button.png
        // resolves without a picture on disk.
        SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), "test_button.png");
    }
    void TearDown() override {
        // The list is a member of this fixture, so the pointer must be cleared before the fixture
        // dies.
        gEvents = nullptr;
        SceneFixture::TearDown();
    }
    std::vector<std::string> events;
    NodeLoaderLibrary library;
};

TEST_F(SceneReaderTest, MalformedFilesNameTheFileAndLineAndGiveNoNode) {
    struct Case {
        const char* text;
        const char* expected;  // the message after "bad.ccbi:"
    };
    const Case cases[] = {
        {"", "1: expected the header 'scene 1'"},
        {"# only a comment\n\n", "2: expected the header 'scene 1'"},
        {"Node\n", "1: expected the header 'scene 1'"},
        {"scene 2\nNode\n", "1: unsupported scene format version '2'"},
        {"scene 1\n", "1: no root node"},
        {"# c\n\nscene 1\n\nFoo\n", "5: unknown node type 'Foo'"},
        {"scene 1\nNode\nNode\n", "3: a second root node (only one is allowed)"},
        {"scene 1\n  Node\n", "2: indented more than one level below its parent"},
        {"scene 1\nNode\n   Node\n", "3: indentation is not a multiple of two spaces"},
        {"scene 1\nNode\n    Node\n", "3: indented more than one level below its parent"},
        {"scene 1\nNode\n\tNode\n", "3: tab in indentation (use two spaces a level)"},
        {"scene 1\nNode position\n", "2: expected key=value, found 'position'"},
        {"scene 1\nNode =3\n", "2: a value without a key"},
        {"scene 1\nNode position=\n", "2: empty value for position"},
        {"scene 1\nNode foo=1\n", "2: unknown key 'foo' for Node"},
        {"scene 1\nNode image=x.png\n", "2: unknown key 'image' for Node"},
        {"scene 1\nNode tag=1 tag=2\n", "2: duplicate key tag"},
        {"scene 1\nNode position=1\n", "2: bad value '1' for position (expected x,y)"},
        {"scene 1\nNode position=1,x\n", "2: bad value '1,x' for position (expected x,y)"},
        {"scene 1\nNode position=1,2,3\n", "2: bad value '1,2,3' for position (expected x,y)"},
        {"scene 1\nNode position=nan,1\n", "2: bad value 'nan,1' for position (expected x,y)"},
        {"scene 1\nNode position=1e99,1\n", "2: bad value '1e99,1' for position (expected x,y)"},
        {"scene 1\nNode size=-1,5\n", "2: bad value '-1,5' for size (expected w,h)"},
        {"scene 1\nNode scale=big\n", "2: bad value 'big' for scale (expected a number)"},
        {"scene 1\nNode rotation=12deg\n", "2: bad value '12deg' for rotation (expected degrees)"},
        {"scene 1\nNode visible=yes\n", "2: bad value 'yes' for visible (expected 0 or 1)"},
        {"scene 1\nNode ignoreAnchor=2\n", "2: bad value '2' for ignoreAnchor (expected 0 or 1)"},
        {"scene 1\nNode z=99999999999\n", "2: bad value '99999999999' for z (expected an integer)"},
        {"scene 1\nNode tag=1.5\n", "2: bad value '1.5' for tag (expected an integer)"},
        {"scene 1\nNode color=1,2\n", "2: bad value '1,2' for color (expected r,g,b from 0 to 255)"},
        {"scene 1\nNode color=1,2,256\n", "2: bad value '1,2,256' for color (expected r,g,b from 0 to 255)"},
        {"scene 1\nNode opacity=-1\n", "2: bad value '-1' for opacity (expected 0 to 255)"},
        {"scene 1\nNode\n  Label text=\"open\n", "3: unterminated string in the value of text"},
        {"scene 1\nNode\n  Label text=\"a\\q\"\n", "3: unknown escape '\\q' in the value of text"},
        {"scene 1\nNode\n  Label text=\"a\"b\n", "3: text after the closing quote of text"},
        {"scene 1\nNode\n  Label text=a\"b\n", "3: stray quote in the value of text"},
        {"scene 1\nNode\n  Label hAlign=middle\n", "3: bad hAlign 'middle' (expected left, center or right)"},
        {"scene 1\nNode\n  Label fontSize=0\n", "3: bad fontSize '0' (expected a positive number)"},
        {"scene 1\nNode\n  Label font=fonts/missing.ttf\n", "3: font 'fonts/missing.ttf' not found"},
        {"scene 1\nNode class=Nobody\n", "2: unknown class 'Nobody' (no loader registered)"},
        {"scene 1\nSprite class=TestRoot\n", "2: class 'TestRoot' does not make a Sprite"},
        {"scene 1\nNode\n  Sprite image=missing.png\n", "3: image 'missing.png' not found"},
        {"scene 1\nNode\n  MenuItemImage selector=retry\n", "3: MenuItemImage needs a normal image"},
        {"scene 1\nNode\n  MenuItemImage normal=test_button.png selected=gone.png\n",
         "3: image 'gone.png' not found"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size check below proves that one bad file gives one
        // message and not a chain of follow-ups.
        logs.clear();
        SceneReader reader(library);
        Ptr<Node> node = reader.readNodeGraphFromString(c.text, "bad.ccbi");
        // The same text, file:line: message, is expected both from lastError() and in the log.
        std::string expected = std::string("bad.ccbi:") + c.expected;
        EXPECT_EQ(node.get(), nullptr) << c.text;
        EXPECT_EQ(reader.lastError(), expected) << c.text;
        // Stops here if the log is empty, because the next line reads its first entry.
        ASSERT_EQ(logs.size(), 1u) << c.text;
        EXPECT_EQ(logs[0], expected);
    }
}

TEST_F(SceneReaderTest, MissingFileIsAnErrorNotACrash) {
    SceneReader reader(library);
    EXPECT_EQ(reader.readNodeGraphFromFile("ui/ccb/none_such.ccbi").get(), nullptr);
    EXPECT_EQ(reader.lastError(), "ui/ccb/none_such.ccbi:0: file not found");
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SceneReaderTest, DeepNestingIsRefused) {
    std::string text = "scene 1\n";
    // Node i is indented by i levels and sits on line i + 2, after the header.
    for (int i = 0; i < 200; ++i) text += std::string(size_t(i) * 2, ' ') + "Node\n";
    SceneReader reader(library);
    EXPECT_EQ(reader.readNodeGraphFromString(text, "deep.ccbi").get(), nullptr);
    EXPECT_EQ(reader.lastError(), "deep.ccbi:66: nodes nested too deeply");
}

const char* kGoodFile = R"(# a dialog
scene 1
Layer class=TestRoot size=640,1136
  LayerColor member=mBand size=640,120 position=0,990 color=10,20,30 opacity=60 z=-2
  Node class=A tag=7 position=10,20 anchor=0.5,0.5 scale=2 scaleY=3 rotation=45 visible=0
    Node class=A1
    Node class=A2 z=5
  Node class=B member=mTitle
  Menu position=0,0
    MenuItemImage member=mButton normal=test_button.png selector=retry position=320,300
)";

TEST_F(SceneReaderTest, GoodFileBuildsTheTreeBindsAndNotifiesChildrenFirst) {
    SceneReader reader(library);
    Ptr<Node> node = reader.readNodeGraphFromString(kGoodFile, "good.ccbi");
    ASSERT_NE(node.get(), nullptr) << reader.lastError();
    EXPECT_TRUE(reader.lastError().empty());
    auto* root = dynamic_cast<TestRoot*>(node.get());
    ASSERT_NE(root, nullptr);

    // Members and selectors are bound in file order before the first loaded call, so onNodeLoaded
    // may rely on bound members. Then children come before their parent: A1 and A2, then A, then
    // B, and the root last. The band, the menu and its button are of types that record nothing.
    const std::vector<std::string> expected = {"member mBand",   "member mTitle", "member mButton",
                                               "selector retry", "loaded A1",     "loaded A2",
                                               "loaded A",       "loaded B",      "loaded root"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(logs.empty());

    // The four are the band, A, B and the menu; A1, A2 and the button are further down.
    ASSERT_EQ(root->getChildrenCount(), 4u);
    // z -2 sorts the band first.
    Node* band = root->getChildren()[0].get();
    EXPECT_EQ(band, root->mBand);
    EXPECT_NE(dynamic_cast<LayerColor*>(band), nullptr);
    EXPECT_EQ(band->getZOrder(), -2);
    EXPECT_EQ(band->getContentSize(), Size(640, 120));
    EXPECT_EQ(band->getPosition(), Vec2(0, 990));
    EXPECT_EQ(band->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(band->getOpacity(), 60);

    Node* a = root->getChildByTag(7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(a->getScaleX(), 2);
    // scale=2 sets both axes and scaleY=3 then replaces the vertical one, leaving 2 and 3.
    EXPECT_FLOAT_EQ(a->getScaleY(), 3);
    EXPECT_FLOAT_EQ(a->getRotation(), 45);
    EXPECT_FALSE(a->isVisible());
    ASSERT_EQ(a->getChildrenCount(), 2u);
    // A1 has no z and stays at 0, so A2 with z=5 is the second child.
    EXPECT_EQ(a->getChildren()[1]->getZOrder(), 5);

    // mTitle is held as a plain Node, so the cast is needed to reach the label. It shows that the
    // member points at the node from the class=B line.
    EXPECT_EQ(dynamic_cast<TestChild*>(root->mTitle)->mLabel, "B");
    auto* button = dynamic_cast<MenuItem*>(root->mButton);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<Menu*>(button->getParent()), nullptr);
    EXPECT_EQ(button->getPosition(), Vec2(320, 300));
    // Runs the callback that onResolveMenuSelector returned for retry, which proves that it was
    // attached to the button and not just looked up.
    button->activate();
    EXPECT_EQ(root->mRetries, 1);
}

TEST_F(SceneReaderTest, FailureLateInTheFileBindsNothing) {
    // Two spaces make the extra node a child of the root, so the indentation is valid and the
    // unknown key is the one error.
    std::string text = std::string(kGoodFile) + "  Node bogus=1\n";
    SceneReader reader(library);
    EXPECT_EQ(reader.readNodeGraphFromString(text, "late.ccbi").get(), nullptr);
    EXPECT_EQ(reader.lastError(), "late.ccbi:11: unknown key 'bogus' for Node");
    // The ten good lines before the error caused no callback at all: binding starts after the
    // whole text has been accepted, so a root never sees half a file.
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneReaderTest, UnboundMembersAndSelectorsWarnButLoad) {
    const char* text =
        "scene 1\n"
        "Layer class=TestRoot\n"
        "  Node member=mNobody\n"
        "  Menu\n"
        "    MenuItemImage normal=test_button.png selector=nothing\n";
    SceneReader reader(library);
    // Names the root does not know are a matter between file and class, not a syntax error, so the
    // tree is still returned and each name costs one warning with its line.
    EXPECT_NE(reader.readNodeGraphFromString(text, "warn.ccbi").get(), nullptr);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "warn.ccbi:3: member 'mNobody' is not bound by the root");
    EXPECT_EQ(logs[1], "warn.ccbi:5: selector 'nothing' is not resolved by the root");
}

TEST_F(SceneReaderTest, QuotedValuesKeepSpacesAndEscapesAndLayerDefaultsHold) {
    // The lines end in a carriage return and a newline. If the return stayed in the last value,
    // test_button.png would not be found in the frame cache and the read would fail.
    const char* text =
        "scene 1\r\n"
        "Layer\r\n"
        "  Node member=\"a b\" tag=\"3\"\r\n"
        "  Sprite image=test_button.png\r\n";
    SceneReader reader(library);
    Ptr<Node> root = reader.readNodeGraphFromString(text, "q.ccbi");
    ASSERT_NE(root.get(), nullptr) << reader.lastError();
    // No ignoreAnchor key is given, so this is the default of a Layer root.
    EXPECT_TRUE(root->isIgnoreAnchorPointForPosition());
    // Quotes do not change how a value is read: tag="3" is still the number 3.
    ASSERT_NE(root->getChildByTag(3), nullptr);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildren()[1].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The file gives no size, so the sprite takes the 8 x 8 of its frame.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

// The scene files the game ships read cleanly once the pictures are known.
TEST_F(SceneReaderTest, GeneratedSceneFilesRead) {
    auto& fu = FileUtils::getInstance();
    // The root and the search paths belong to a shared object, so both are saved here and put back
    // at the end for the tests that follow.
    const std::string oldRoot = fu.getResourceRoot();
    const std::vector<std::string> oldPaths = fu.getSearchPaths();
    fu.setResourceRoot(OS_TEST_RESOURCES);
    fu.setSearchPaths({"ui/pics", "ui/ccb", "fonts", "elements", "physics"});
    // The sheets have to be loaded before the scene files are read, because an image the reader
    // cannot find fails the whole file. Their bare names are looked up through the search paths
    // set above.
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("elements_" + std::to_string(i) +
                                                                            ".plist"));
    // Plain layers take the place of the game's own classes. They bind no members and resolve no
    // selectors, which leads to warnings at most, so the check below asks just for a node.
    for (const char* cls : {"GameLayer", "GameStartDialog", "GameOverDialog", "GameBallLayer"})
        library.registerNodeLoader(cls, [] { return Ptr<Node>(Layer::create().get()); });
    for (const char* file : {"ui/ccb/gamelayer.ccbi", "ui/ccb/gamestart.ccbi", "ui/ccb/gameover.ccbi",
                             "ui/ccb/gameballs.ccbi"}) {
        SceneReader reader(library);
        EXPECT_NE(reader.readNodeGraphFromFile(file).get(), nullptr) << reader.lastError();
    }
    fu.setResourceRoot(oldRoot);
    fu.setSearchPaths(oldPaths);
}

}  // namespace
