/*
 * Writes small scene and prefab JSON files into a temporary folder, loads them through
 * ContentLibrary and checks the objects that come out. TestDoor, with its nested Hinge and the
 * DoorMode names, gives the loader numbers, an enum, references to objects and components, a
 * struct and a list to fill. The order matters: the component type is registered, the files are
 * written, the library is made the world's scene source, and only then is a scene loaded. Failures
 * are read from the captured log, or from the list the validator returns.
 */
#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class DoorMode { Slide, Swing };

}  // namespace

// A specialisation has to sit in the namespace of its template, so the unnamed namespace is closed
// before it and opened again after it.
template <>
struct EnumNames<DoorMode> {
    // These strings are the spellings JSON must use, and the error for an unknown value lists them
    // in this order.
    static constexpr std::pair<const char*, DoorMode> values[] = {{"slide", DoorMode::Slide},
                                                                  {"swing", DoorMode::Swing}};
};

namespace {

// A plain struct and not a component. Describing its fields lets the loader read it as a nested
// object, and the reference inside must be resolved like one at the top level.
struct Hinge {
    float angle = 0;
    Ref<Object> pivot;
    static void DescribeFields(StructFields<Hinge>& f) {
        f.Field("angle", &Hinge::angle);
        f.Field("pivot", &Hinge::pivot);
    }
};

class TestDoor : public Component {
    ENGINE_COMPONENT(TestDoor, Component)
  public:
    float speed = 1;
    DoorMode mode = DoorMode::Slide;
    Ref<Object> target;
    Ref<TestDoor> partner;
    Hinge hinge;
    std::vector<Ref<Object>> extras;
    // Counts how often the object came to life. It is not described as a field, so JSON cannot set
    // it; a live door should show 1 and a prefab template 0.
    int createdCount = 0;
    void OnCreate() override { ++createdCount; }
    // The strings are the keys accepted in JSON. A key that is not described here, such as "sped",
    // is an error and is not ignored.
    static void Describe(TypeBuilder<TestDoor>& t) {
        t.Field("speed", &TestDoor::speed);
        t.Field("mode", &TestDoor::mode);
        t.Field("target", &TestDoor::target);
        t.Field("partner", &TestDoor::partner);
        t.Field("hinge", &TestDoor::hinge);
        t.Field("extras", &TestDoor::extras);
    }
};

// A throwaway content folder per test.
class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scene files name components by string, so the type must be in the registry before
        // anything is loaded.
        TypeRegistry::Ensure<TestDoor>();
        // The test's own name is part of the folder name, so tests within one run do not share
        // files.
        root_ = std::filesystem::temp_directory_path() /
                ("tavo-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before any loader opens it. Only the scenes and prefabs folders exist to
        // write into.
        std::ofstream(root_ / relative) << text;
    }
    // Has to be called before the fixture's world loads a scene, since this is what gives the
    // world its scene source.
    ContentLibrary* Library() {
        library_ = world_.AddSystem<ContentLibrary>(root_);
        world_.SetSceneSource(library_);
        return library_;
    }

    std::filesystem::path root_;
    World world_;
    ContentLibrary* library_ = nullptr;
};

TEST_F(ContentTest, LoadsObjectsFieldsAndReferences) {
    // The first door refers to ids defined later in the file, so references can be resolved only
    // after all objects have been made.
    Write("scenes/Yard.json", R"({
      "settings": {"fog": {"enabled": true}},
      "objects": [
        {"id": "a", "name": "DoorA", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 4,
         "components": [{"type": "TestDoor", "id": "doorA", "speed": 2.5, "mode": "swing",
                         "target": {"ref": "b"}, "partner": {"ref": "doorB"},
                         "hinge": {"angle": 30, "pivot": {"ref": "a", "path": "Pivot"}},
                         "extras": [{"ref": "a"}, {"ref": "b"}]}],
         "children": [{"name": "Pivot", "active": false}]},
        {"id": "b", "name": "DoorB", "components": [{"type": "TestDoor", "id": "doorB", "partner": {"ref": "a"}}]}
      ]})");
    Library();
    ASSERT_TRUE(world_.LoadSceneNow("Yard"));
    Object* a = world_.Find("DoorA");
    Object* b = world_.Find("DoorB");
    // Both pointers are used without a check from here on, so the test has to stop if either is
    // missing.
    ASSERT_TRUE(a && b);
    auto* door = a->GetComponent<TestDoor>();
    EXPECT_FLOAT_EQ(door->speed, 2.5f);
    EXPECT_EQ(door->mode, DoorMode::Swing);
    EXPECT_EQ(door->target.Get(), b);
    EXPECT_EQ(door->partner.Get(), b->GetComponent<TestDoor>());
    EXPECT_EQ(b->GetComponent<TestDoor>()->partner.Get(),
              door);  // an object id takes its first fitting component
    EXPECT_FLOAT_EQ(door->hinge.angle, 30.0f);
    // The pivot is inactive, so it is looked up including inactive objects. The reference reached
    // it by its path below the object with id "a".
    EXPECT_EQ(door->hinge.pivot.Get(), world_.FindIncludingInactive("DoorA/Pivot"));
    ASSERT_EQ(door->extras.size(), 2u);
    EXPECT_EQ(door->extras[1].Get(), b);
    EXPECT_EQ(a->Layer(), 4);
    EXPECT_NEAR(a->GetTransform().Position().y, 2.0f, 1e-6f);
    // Forward is +Z without rotation, and 90 degrees about Y turns it to +X.
    EXPECT_NEAR(a->GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(door->createdCount, 1);
    EXPECT_TRUE(world_.ActiveScene()->Settings()["fog"]["enabled"].get<bool>());
}

TEST_F(ContentTest, ErrorsNameFileObjectAndFieldAndKeepTheCurrentScene) {
    Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is a fragment of the logged message. Between them the cases cover unknown
    // types, fields, values, ids, entries, layers and prefabs, a wrong value type, broken JSON,
    // and an id used twice, where the number 1 is reported as "1".
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown component type \"NoSuchThing\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "TestDoor", "sped": 1}]}]})",
         "object \"X\": TestDoor.sped: unknown field"},
        {R"({"objects": [{"name": "X", "components": [{"type": "TestDoor", "mode": "fly"}]}]})",
         "unknown value \"fly\" (known: slide, swing)"},
        {R"({"objects": [{"name": "X", "components": [{"type": "TestDoor", "target": {"ref": "nobody"}}]}]})",
         "reference to unknown id \"nobody\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "TestDoor", "speed": "fast"}]}]})",
         "TestDoor.speed: expected a number"},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "unknown entry \"colour\""},
        {R"({"objects": [{"name": "X", "layer": "Nowhere"}]})", "unknown layer"},
        {R"({"objects": [{"prefab": "Missing"}]})", "there is no prefab named \"Missing\""},
        {R"({"objects": [ {"name": "X"}, )", "not valid JSON"},
        {R"({"objects": [{"id": 1, "name": "X"}, {"id": 1, "name": "Y"}]})", "id \"1\" is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write("scenes/Bad.json", c.json);
        // A new world and library for each case, so that one failed load cannot influence the
        // next. The bad file is overwritten under the same name each time.
        World world;
        auto* library = world.AddSystem<ContentLibrary>(root_);
        world.SetSceneSource(library);
        // A good scene is loaded first, so there is something that the failed load could wrongly
        // tear down.
        ASSERT_TRUE(world.LoadSceneNow("Good"));
        LogCapture log;
        EXPECT_FALSE(world.LoadSceneNow("Bad"));
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_TRUE(log.Contains("Bad.json"));
        // Both the scene and its object must survive, so a load may not drop the current scene
        // before the new one is known to be good.
        EXPECT_EQ(world.ActiveScene()->Name(), "Good");
        EXPECT_NE(world.Find("Keep"), nullptr);
    }
}

TEST_F(ContentTest, SceneNamesAreOnlyTheFilesThatExist) {
    Write("scenes/Real.json", R"({"objects": []})");
    auto* library = Library();
    EXPECT_TRUE(library->HasScene("Real"));
    // Stepping out of the folder, adding the extension or giving an absolute path must not find a
    // scene. Neither may "real", even on a file system that ignores case.
    for (const char* name : {"", "../scenes/Real", "Real.json", "real", "/etc/passwd", "Missing"}) {
        EXPECT_FALSE(library->HasScene(name)) << name;
    }
    LogCapture log;
    // The request is refused at once with a log line, before any scene change takes place.
    EXPECT_FALSE(world_.LoadScene("../Real"));
    EXPECT_TRUE(log.Contains("there is no scene named"));
}

TEST_F(ContentTest, PrefabInstancesTakeOverridesAndStayTemplatesOtherwise) {
    Write("prefabs/Gate.json",
          R"({"name": "Gate", "components": [{"type": "TestDoor", "speed": 3, "target": {"ref": "hinge"}}],
                                   "children": [{"id": "hinge", "name": "Hinge", "components": [{"type": "TestDoor"}]}]})");
    // The override finds its target by child path and component type, so only the hinge's speed
    // becomes 9 while the gate itself keeps the prefab's 3. The watcher refers to the prefab in
    // two ways: through the instance's id and as the prefab itself.
    Write("scenes/Yard.json", R"({"objects": [
        {"id": "g", "prefab": "Gate", "name": "FrontGate", "position": [5, 0, 0],
         "overrides": [{"path": "Hinge", "component": "TestDoor", "fields": {"speed": 9}}]},
        {"name": "Watcher", "components": [{"type": "TestDoor", "target": {"ref": "g", "path": "Hinge"}, "extras": [{"prefab": "Gate"}]}]}
      ]})");
    Library();
    ASSERT_TRUE(world_.LoadSceneNow("Yard"));
    Object* gate = world_.Find("FrontGate");
    ASSERT_NE(gate, nullptr);
    Object* hinge = gate->FindChild("Hinge");
    auto* door = gate->GetComponent<TestDoor>();
    EXPECT_FLOAT_EQ(door->speed, 3.0f);
    EXPECT_EQ(door->target.Get(), hinge);  // refs inside the prefab point into the copy
    EXPECT_FLOAT_EQ(hinge->GetComponent<TestDoor>()->speed, 9.0f);
    EXPECT_EQ(door->createdCount, 1);
    EXPECT_NEAR(gate->GetTransform().Position().x, 5.0f, 1e-6f);
    auto* watcher = world_.Find("Watcher")->GetComponent<TestDoor>();
    // A path after an instance's id leads into that instance's children, so this is the very hinge
    // found above.
    EXPECT_EQ(watcher->target.Get(), hinge);
    // A {"prefab": ...} reference yields the shared template and does not place another gate in
    // the scene.
    Object* templ = watcher->extras[0].Get();
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->ActiveInHierarchy());  // templates never wake
    EXPECT_EQ(templ->GetComponent<TestDoor>()->createdCount, 0);
    // The placed instance was renamed to FrontGate, and the template that still bears the name
    // must stay hidden from Find.
    EXPECT_EQ(world_.Find("Gate"), nullptr);

    // The quaternion constructor takes w first, so 1, 0, 0, 0 means no rotation.
    Object* spawned = library_->InstantiatePrefab(world_, "Gate", glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Name(), "Gate");
    // The spawned copy is live and is created once, unlike the template it was copied from.
    EXPECT_EQ(spawned->GetComponent<TestDoor>()->createdCount, 1);
}

TEST_F(ContentTest, ValidatorReportsEveryFile) {
    Write("scenes/Ok.json", R"({"objects": [{"name": "A", "components": [{"type": "TestDoor"}]}]})");
    Write("scenes/Broken.json",
          R"({"objects": [{"name": "A", "components": [{"type": "TestDoor", "speed": []}]}]})");
    // A prefab that names itself as a child would expand without end, so the loader has to detect
    // the cycle.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    LogCapture log;
    auto errors = ContentLibrary::ValidateAll(root_);
    // One error for each bad file and none for the good one. The test stops on another count
    // because the entries are indexed below, with scenes reported before prefabs.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Broken.json"), std::string::npos);
    EXPECT_NE(errors[1].find("Loop.json"), std::string::npos);
    EXPECT_TRUE(log.Contains("the prefab contains itself"));
}

}  // namespace
}  // namespace engine
