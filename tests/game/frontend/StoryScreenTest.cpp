/*
 * Runs story scenes from start to finish and checks when they leave for their exit scene and
 * whether their picture pans. Most tests write a scene, and often a generated video, into a
 * temporary content folder that links to the game's own files, then play it by name. The fixture
 * has to point content_ at that folder before anything is played. Results are read from the dump's
 * scene loads and log, or from the world that is still alive after the run. The last test instead
 * plays a scene of the game as it stands and takes its clip, exit and length from the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/video/VideoDecoder.h"
#include "tests/game/frontend/FrontEndRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TheoraWriter.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// The game's content with a few files of the test's own beside it: every entry linked, the scenes
// and videos one file at a time so new ones can sit among them.
class StoryContent {
  public:
    StoryContent() {
        const std::filesystem::path game = std::filesystem::path(TAVO_SOURCE_DIR) / "content";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "video");
        for (const auto& entry : std::filesystem::directory_iterator(game)) {
            const std::string name = entry.path().filename().string();
            // These two must be real folders. If they were linked whole, a file written by a test
            // would land in the game's source tree.
            if (name == "scenes" || name == "video") {
                for (const auto& file : std::filesystem::directory_iterator(entry.path()))
                    std::filesystem::create_symlink(file.path(), root / name / file.path().filename());
            } else {
                std::filesystem::create_symlink(entry.path(), root / name);
            }
        }
    }
    // Takes a bare name and adds the folder and extension. Use a name the game doesn't have:
    // opening a linked file for writing follows the link and overwrites the game's scene. The
    // temporary stream closes at the end of the statement, so the file is complete before a run
    // reads it.
    void WriteScene(const std::string& name, const Json& scene) const {
        std::ofstream(root / "scenes" / (name + ".json")) << scene.dump(1);
    }
    // Unlike WriteScene, the name is a path below root with its folder and extension, the same
    // text a scene gives as its clip.
    void WriteVideo(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Reads from the source tree and not from root, so it works without a StoryContent. A file
    // that can't be read makes the parse throw.
    static Json ReadGameScene(const std::string& name) {
        std::ifstream in(std::filesystem::path(TAVO_SOURCE_DIR) / "content/scenes" / (name + ".json"));
        return Json::parse(in);
    }

  private:
    engine::testing::TempDir folder_{"tavo-story"};

  public:
    // Must stay declared after folder_, since members are initialised in order of declaration and
    // this one reads the folder's path.
    const std::filesystem::path root = folder_.Path();
};

// A video story as content writes one: the player on a rect of the canvas, the handler told of it.
Json VideoStoryScene(const std::string& clip) {
    Json rect = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}};
    // Json::object() is needed for the empty settings, as bare braces would give null. The handler
    // refers to the player by the id storyVideo, which has to match the child's id below. Looping
    // is off so that the video has an end to leave on.
    return {{"settings", Json::object()},
            {"objects",
             {{{"prefab", "OrbelServices"}},
              {{"prefab", "PadlinkInputRelay"}},
              {{"prefab", "SceneTransition"}},
              {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
              {{"name", "StoryCanvas"},
               {"components",
                {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}},
                 {{"type", "RectTransform"}},
                 {{"type", "TavoStoryScreenHandler"},
                  {"isScrollableScene", false},
                  {"videoPlayer", {{"ref", "storyVideo"}}},
                  {"exitToScene", "LevelSelect"}}}},
               {"children",
                {{{"name", "StoryVideo"},
                  {"id", "storyVideo"},
                  {"components",
                   {rect,
                    {{"type", "VideoPlayer"},
                     {"clip", clip},
                     {"playOnAwake", true},
                     {"isLooping", false}}}}}}}}}}};
}

// The length in seconds is frames / 24, so 36 frames last 1.5 s and 240 last 10 s.
std::vector<uint8_t> GreyVideo(int frames) {
    engine::testing::TheoraSpec spec;
    spec.frames = frames;  // at 24 fps
    return engine::testing::WriteTheora(spec);
}

class VideoStory : public FrontEndRun {
  protected:
    void SetUp() override {
        FrontEndRun::SetUp();
        // Set after the base SetUp, so this folder replaces whatever the base put there. The
        // content member is built with the fixture, before SetUp runs, so the links already exist.
        content_ = content.root;
    }
    StoryContent content;
};

TEST_F(VideoStory, LeavesForItsExitSceneWhenTheVideoEnds) {
    content.WriteVideo("video/test_story.ogv", GreyVideo(36));  // 1.5 s
    content.WriteScene("levelStory_VideoTest", VideoStoryScene("video/test_story.ogv"));
    const std::vector<std::string> stays{"levelStory_VideoTest"},
        leaves{"levelStory_VideoTest", "LevelSelect"};
    // Two separate runs of the same scene: one stops 0.2 s before the video's end, the other
    // allows 2.5 s after it for the change of scene.
    EXPECT_EQ(SceneLoads(Play("levelStory_VideoTest", 1.3f, {})), stays);
    EXPECT_EQ(SceneLoads(Play("levelStory_VideoTest", 4.0f, {})), leaves);
}

TEST_F(VideoStory, SubmitLeavesBeforeTheVideoEnds) {
    // Far longer than the 3 s run, so the end of the video can't be what causes the exit.
    content.WriteVideo("video/test_story.ogv", GreyVideo(240));  // 10 s
    content.WriteScene("levelStory_VideoTest", VideoStoryScene("video/test_story.ogv"));
    Json dump = Play("levelStory_VideoTest", 3.0f, {{0.5f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"levelStory_VideoTest", "LevelSelect"}));
}

TEST_F(VideoStory, ABrokenVideoLeavesAtOnceInsteadOfHanging) {
    // Plain text without the OggS mark that starts an Ogg page, so opening fails before there is
    // any picture.
    content.WriteVideo("video/test_story.ogv", {'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'});
    content.WriteScene("levelStory_VideoTest", VideoStoryScene("video/test_story.ogv"));
    Json dump = Play("levelStory_VideoTest", 2.0f, {});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"levelStory_VideoTest", "LevelSelect"}));
    // Ties the exit to the failed open, since the scene load alone would not tell why the story
    // left.
    EXPECT_TRUE(LogMentions(dump, "[Video] video/test_story.ogv: not an Ogg file"));
}

// The opening story's picture, made scrollable or not, with the stick held to the right or left
// alone: how far across it is panned afterwards.
class StillStory : public VideoStory {
  protected:
    // Returns the view's normalized horizontal position, or -1 when the scene has no scroll view.
    // The caller must rule out -1, or two missing views would compare as equal.
    float PannedAcross(bool scrollable, bool stick) {
        Json scene = StoryContent::ReadGameScene("levelStory_Intro");
        for (Json& object : scene["objects"]) {
            // Indexing a Json that isn't const adds a missing key as null, so entries without
            // components are skipped to keep the scene as it was.
            if (!object.contains("components")) continue;
            for (Json& component : object["components"])
                if (component["type"] == "TavoStoryScreenHandler")
                    component["isScrollableScene"] = scrollable;
        }
        // Saved under a new name because levelStory_Intro in this folder is a link to the game's
        // own file.
        content.WriteScene("levelStory_StillTest", scene);
        // The stick full right from 0.2 s to 1.2 s.
        const std::filesystem::path script = content.root / "stick.jsonl";
        // Each line is one JSON object that sets the stick from its time on. With stick false the
        // same three lines are written with a zero move, so the compared runs differ in nothing
        // but the push.
        std::ofstream(script) << Json{{"t", 0.0}, {"device", "gamepad"}, {"move", {0, 0}}}.dump() << "\n"
                              << Json{{"t", 0.2}, {"device", "gamepad"}, {"move", {stick ? 1 : 0, 0}}}.dump()
                              << "\n"
                              << Json{{"t", 1.2}, {"device", "gamepad"}, {"move", {0, 0}}}.dump() << "\n";
        PlayScript("levelStory_StillTest", 1.5f, script.string());
        engine::ScrollView* view = App().GetWorld().FindFirst<engine::ScrollView>();
        return view ? view->NormalizedPosition().x : -1.0f;
    }
};

TEST_F(StillStory, APictureThatIsNotScrollableIgnoresTheStick) {
    const float untouched = PannedAcross(false, false);
    ASSERT_GE(untouched, 0.0f) << "no scroll view in the story";
    // Compared with the untouched run and not with zero, because the picture may rest at any
    // position.
    EXPECT_FLOAT_EQ(PannedAcross(false, true), untouched);
    // The counter-check: the same push must move a scrollable picture by more than 0.05, which
    // proves that the script reaches the view at all.
    EXPECT_GT(PannedAcross(true, true), untouched + 0.05f);
}

// The first world's ending is a video story: it goes on to its exit scene by itself once the video
// has played, and not before.
class ShippedStory : public FrontEndRun {};

TEST_F(ShippedStory, TheFirstWorldsEndingLeavesByItselfWhenItsVideoHasPlayed) {
    const Json scene = StoryContent::ReadGameScene("levelStory_World1End");
    std::string clip, exit;
    // Lists of objects still to be searched, since the player and handler may be nested at any
    // depth. The pointers stay valid because the scene is const, and pushing to this vector moves
    // only the pointers, not the lists.
    std::vector<const Json*> pending{&scene["objects"]};
    while (!pending.empty()) {
        const Json& objects = *pending.back();
        pending.pop_back();
        for (const Json& object : objects) {
            for (const Json& component : object.value("components", Json::array())) {
                if (component.value("type", "") == "VideoPlayer") clip = component.value("clip", "");
                // A handler that names no exit is expected to go to LevelSelect.
                if (component.value("type", "") == "TavoStoryScreenHandler")
                    exit = component.value("exitToScene", "LevelSelect");
            }
            if (object.contains("children")) pending.push_back(&object["children"]);
        }
    }
    // An empty clip would make the path below name the content folder itself.
    ASSERT_FALSE(clip.empty());
    ASSERT_FALSE(exit.empty());
    std::ifstream in(std::filesystem::path(TAVO_SOURCE_DIR) / "content" / clip, std::ios::binary);
    std::string error;
    auto video = engine::VideoDecoder::Open(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error);
    ASSERT_TRUE(video) << clip << ": " << error;
    // Measured from the clip itself, so the video can be replaced by a longer or shorter one
    // without touching the test.
    const float length = static_cast<float>(video->Info().Length());

    const std::vector<std::string> stays{"levelStory_World1End"}, leaves{"levelStory_World1End", exit};
    // Stops a quarter of a second before the end, while the run below allows two seconds after it
    // for the change of scene.
    EXPECT_EQ(SceneLoads(Play("levelStory_World1End", length - 0.25f, {})), stays);
    EXPECT_EQ(SceneLoads(Play("levelStory_World1End", length + 2.0f, {})), leaves);
}

}  // namespace
}  // namespace game::testing
