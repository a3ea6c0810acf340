// The story scenes' pictures and videos (rendered by tools/art/story.py): every one a story scene
// names is committed, every picture fits a phone's texture limit, and every video opens and
// decodes to its last frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(TAVO_SOURCE_DIR) / "content";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AddNamedIn(const fs::path& file, const std::regex& pattern, std::set<std::string>& names) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) names.insert((*it)[1]);
}

// The content paths of one kind ("ui/...png", "video/...ogv") that the story scenes name.
std::set<std::string> NamedByStories(const std::regex& pattern) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kContent / "scenes"))
        if (entry.path().filename().string().rfind("levelStory_", 0) == 0)
            AddNamedIn(entry.path(), pattern, names);
    return names;
}

TEST(StoryArt, EveryPictureAStoryOrTheLevelSelectShowsIsShippedAndFitsATexture) {
    const std::regex png_name(R"re("(ui/[^"]+\.png)")re");
    auto pictures = NamedByStories(png_name);
    ASSERT_FALSE(pictures.empty()) << "the opening story shows pictures";
    // The level select's catalogue: every stage's and story's picture, and the worlds'.
    const size_t stories = pictures.size();
    AddNamedIn(kContent / "catalogues" / "Levels.json", png_name, pictures);
    ASSERT_GT(pictures.size(), stories) << "the catalogue names pictures";
    for (const std::string& name : pictures) {
        const std::vector<uint8_t> png = ReadBytes(kContent / name);
        ASSERT_GE(png.size(), 24u) << name << " is missing or not a PNG";
        ASSERT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << name;
        auto be32 = [&png](size_t at) {
            return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
                   png[at + 3];
        };
        // Many phones take no texture wider than 4096: a story strip is cut into pictures instead.
        EXPECT_LE(be32(16), 4096u) << name;
        EXPECT_LE(be32(20), 4096u) << name;
    }
}

TEST(StoryArt, EveryVideoAStoryPlaysOpensAndDecodesToItsEnd) {
    const auto videos = NamedByStories(std::regex(R"re("(video/[^"]+\.ogv)")re"));
    ASSERT_FALSE(videos.empty()) << "world 1's ending is a video";
    for (const std::string& name : videos) {
        std::string error;
        auto video = engine::VideoDecoder::Open(ReadBytes(kContent / name), error);
        ASSERT_NE(video, nullptr) << name << ": " << error;
        EXPECT_GT(video->Info().width, 0) << name;
        EXPECT_GT(video->Info().Length(), 1.0) << name << " is too short to tell a story";
        int64_t frames = 0;
        while (video->DecodeNext(error)) ++frames;
        EXPECT_TRUE(error.empty()) << name << ": " << error;
        EXPECT_EQ(frames, video->Info().frameCount) << name;
    }
}

}  // namespace
