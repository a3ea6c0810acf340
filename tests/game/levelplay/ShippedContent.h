#pragma once
// The game's content folder with scenes of the test's own: "Stage", made of the objects a test
// names, and "Next", the scene it leaves for. Tests register the engine types their prefabs use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/levelplay/RegisterLevelplayTypes.h"
#include "tests/game/levelplay/LevelplayTestSupport.h"
#include "tests/support/TempDir.h"

namespace game::testing {

namespace fs = std::filesystem;

// A content folder of the test's own: the shipped project file and the shipped `folders`, linked,
// and a scenes folder the test writes. Gone with everything in it when the test is done.
class LinkedContent {
  public:
    explicit LinkedContent(std::initializer_list<const char*> folders) {
        fs::create_directories(dir_ / "scenes");
        const fs::path shipped = fs::path(TAVO_SOURCE_DIR) / "content";
        for (const char* folder : folders) fs::create_directory_symlink(shipped / folder, dir_ / folder);
        fs::create_symlink(shipped / "project.json", dir_ / "project.json");
    }

    const fs::path& Root() const { return dir_.Path(); }
    // `objects` is a list of objects in the scene format, without the brackets.
    void WriteScene(const std::string& name, const std::string& objects) const {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": [)" << objects << "]}";
    }

  private:
    engine::testing::TempDir dir_{"tavo-levelplay-content"};
};

class ShippedContent : public LevelplayTest {
  protected:
    void SetUp() override {
        LevelplayTest::SetUp();
        engine::RegisterAnimTypes();
        RegisterLevelplayTypes();
    }

    // `objects` is a list of objects in the scene format, without the brackets.
    bool LoadStage(const std::string& objects, const std::string& nextObjects = "") {
        content_.WriteScene("Stage", objects);
        content_.WriteScene("Next", nextObjects);
        auto* library = world.AddSystem<engine::ContentLibrary>(content_.Root());
        world.SetSceneSource(library);
        return world.LoadSceneNow("Stage");
    }

    engine::LogCapture log;

  private:
    LinkedContent content_{{"prefabs", "animators", "clips", "sounds", "materials"}};
};

}  // namespace game::testing
