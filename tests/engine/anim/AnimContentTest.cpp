/*
 * Checks that animator controllers and clips load by name, both from a temporary content folder
 * and from the game's own. The first test writes small JSON files, reads a controller through the
 * Animator type's registered "controller" field as content loading would, and follows the chain
 * from controller to state to clip. The second walks the shipped folders and loads each JSON file
 * it finds there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimContent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/CollectingReader.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A content folder of the test's own, which a world's lookups then go to.
class TempContent : public SceneSource {
  public:
    TempContent() {
        fs::create_directories(root_ / "animators");
        fs::create_directories(root_ / "clips");
    }
    // The stream is a temporary, so the file is flushed and closed before Write returns.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }
    const fs::path& Root() const { return root_; }

    bool HasScene(std::string_view) const override { return false; }
    bool LoadScene(World&, Scene&) override { return false; }
    fs::path ContentRoot() const override { return root_; }

  private:
    // Must stay above root_, which is initialised from it: members are built in declaration order.
    engine::testing::TempDir folder_{"tavo-anim-content"};
    const fs::path root_ = folder_.Path();
};

TEST(AnimContent, ControllersAndClipsLoadByNameThroughFields) {
    // Declared ahead of the world that is given its address, so it is destroyed after that world.
    TempContent content;
    content.Write(
        "clips/Open.json",
        R"({"length": 0.5, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 2]]}]})");
    content.Write("animators/Door.json",
                  R"({"parameters": [{"name": "open", "type": "bool"}],
                      "layers": [{"states": [{"name": "Shut"}, {"name": "Open", "clip": "Open"}],
                        "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]}]}]})");
    content.Write("animators/Broken.json", "{ not json");
    RegisterAnimTypes();
    const TypeInfo* type = TypeRegistry::Get().Find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField("controller");
    ASSERT_NE(field, nullptr);

    World world;
    world.SetSceneSource(&content);
    tavo::test::CollectingReader reader{world};
    AnimatorControllerHandle handle;
    // The JSON value is just the name; the field's reader turns it into a loaded controller and
    // puts problems in reader.errors.
    field->read(&handle, Json("Door"), reader);
    EXPECT_TRUE(reader.errors.empty());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, AnimatorController::Load("Door", content.Root()));  // cached
    // Another content folder has no door of that name.
    EXPECT_EQ(AnimatorController::Load("Door", fs::path(TAVO_SOURCE_DIR) / "content"), nullptr);
    // Index 1 is "Open", the state with a clip; the assertion stops the test before a null clip is
    // read.
    ASSERT_NE(handle->layers[0].states[1].clip, nullptr);
    EXPECT_FLOAT_EQ(handle->layers[0].states[1].clip->length, 0.5f);
    EXPECT_EQ(WriteFieldValue(*field, &handle), Json("Door"));

    // The handle still holds Door on the first pass, so the null check also shows that a failed
    // read clears the old value. The last two names point outside the animators folder.
    for (const char* bad : {"Broken", "Missing", "../clips/Open", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        reader.errors.clear();
        field->read(&handle, Json(bad), reader);
        EXPECT_EQ(handle, nullptr);
        EXPECT_FALSE(reader.errors.empty());
    }
}

// Every controller and clip the game ships must load.
TEST(AnimContent, ShippedFilesLoad) {
    for (const char* folder : {"animators", "clips"}) {
        fs::path dir = fs::path(TAVO_SOURCE_DIR) / "content" / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            // A file a/b.json under the folder becomes "a/b", with forward slashes on each
            // platform, which is the form a name takes in content.
            std::string name = fs::relative(entry.path(), dir).replace_extension().generic_string();
            SCOPED_TRACE(entry.path().string());
            std::vector<std::string> errors;
            bool loaded = std::string(folder) == "animators"
                              ? AnimatorController::Load(name, errors) != nullptr
                              : AnimationClip::Load(name, errors) != nullptr;
            EXPECT_TRUE(loaded);
            // A file can load and still collect errors, so each one fails the test as well.
            for (const auto& e : errors) ADD_FAILURE() << e;
        }
    }
}

}  // namespace
}  // namespace engine::test
