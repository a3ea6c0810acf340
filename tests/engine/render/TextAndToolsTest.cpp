/*
 * Checks text decoding, font lookup, text measuring, debug lines and screenshot naming through
 * return values, without creating a window. The font search folders belong to the whole process,
 * so the test that swaps them has to put them back for the code that runs later. The screenshot
 * test borrows an environment variable in the same way and restores it. Scratch files go under the
 * system's temporary folder and are removed at the end of the test that made them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    // Covers sequences of one, two, three and four bytes: ten bytes in, four code points out.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"),
              (std::u32string{U'a', U'é', U'日', U'\U0001F600'}));
    // The literal is split because a hex escape takes in as many hex digits as follow, so the b
    // would become part of the escape.
    EXPECT_EQ(DecodeUtf8("\xff"
                         "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    // Two bytes of a three-byte sequence give two replacement characters, one per byte, not one
    // for the whole.
    EXPECT_EQ(DecodeUtf8("\xe6\x97"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // cut short
    EXPECT_EQ(DecodeUtf8(""), std::u32string());
}

TEST(FontTest, RasterisesGlyphsAndFallsBackForCjk) {
    auto font = Font::Get();
    ASSERT_TRUE(font) << "DejaVu Sans Bold is a declared dependency";
    // Has to be read before W is requested, since the check below compares the number from before
    // and after.
    uint32_t revision = font->AtlasRevision();
    const Font::Glyph& w = font->GetGlyph(U'W');
    EXPECT_GT(w.size.x, 10);
    EXPECT_GT(w.advance, 10.0f);
    EXPECT_GT(font->AtlasRevision(), revision);
    EXPECT_EQ(font->GetGlyph(U' ').size.x, 0);
    EXPECT_GT(font->GetGlyph(U' ').advance, 0.0f);
    if (std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")) {
        const Font::Glyph& cjk = font->GetGlyph(U'日');
        EXPECT_GT(cjk.size.x, 10) << "the CJK fallback should draw what DejaVu lacks";
    }
    EXPECT_FALSE(Font::Get("../../etc/fonts.ttf"));
}

// The system faces come from the font folders the application sets (the project's, as the
// interface has them), not from a fixed desktop folder.
TEST(FontTest, SystemFacesComeFromTheFontFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tavo-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The copy gets a name of its own, so finding it shows that the new folder was searched.
    fs::copy_file(Font::DesktopFolders().front() / "DejaVuSans-Bold.ttf", folder / "DejaVuSansInFolder.ttf",
                  fs::copy_options::overwrite_existing);
    Font::SetSearchFolders({folder});
    EXPECT_TRUE(Font::Get("DejaVuSansInFolder"));
    EXPECT_FALSE(Font::Get("DejaVuSansMono")) << "the desktop's folder is no longer searched";
    Font::SetSearchFolders(Font::DesktopFolders());
    EXPECT_TRUE(Font::Get("DejaVuSans"));
    fs::remove_all(folder);
}

TEST(TextMeshTest, LaysOutHeadlessWithSizeAndAnchor) {
    World world;
    Object* o = world.CreateObject("Label");
    auto* text = o->AddComponent<TextMesh>();
    text->text = "+10";
    text->size = 1.0f;
    Bounds one = text->Bounds();
    EXPECT_GT(one.Size().x, 0.5f);
    EXPECT_LT(one.Size().y, 1.0f + 1e-4f);
    // Centred on the object by default.
    EXPECT_NEAR(one.Center().x, 0.0f, 0.1f);

    text->text = "+10+10";
    EXPECT_NEAR(text->Bounds().Size().x, 2.0f * one.Size().x, 0.2f);
    text->size = 2.0f;
    // Twice the text at twice the size is four times the first width, and the tolerance doubles
    // with it.
    EXPECT_NEAR(text->Bounds().Size().x, 4.0f * one.Size().x, 0.4f);

    text->anchor = TextAnchor::LowerLeft;
    Bounds lowerLeft = text->Bounds();
    EXPECT_GE(lowerLeft.min.x, 0.0f);  // ink starts at the glyph's bearing right of the origin
    EXPECT_LT(lowerLeft.min.x, 0.3f);
    EXPECT_GT(lowerLeft.min.y, -0.5f);  // the block sits above the origin
    text->text = "a\nb\nc";
    EXPECT_GT(text->Bounds().Size().y, 3.0f);

    o->GetTransform().SetPosition({10, 0, 0});
    // Bounds are in world space, so they move with the object.
    EXPECT_GT(text->Bounds().min.x, 9.0f);
    text->text = "";
    EXPECT_EQ(text->Bounds().Size(), glm::vec3(0.0f));
}

TEST(DebugDrawTest, LinesLastTheirFrameOrTheirSeconds) {
    DebugDraw draw;
    draw.BeginFrame(1, 0.0);
    draw.DrawLine({0, 0, 0}, {1, 0, 0});
    draw.DrawSphere({0, 0, 0}, 1.0f, {1, 0, 0, 1}, 2.0f);
    // The single line accounts for one entry, and the rest are the sphere's segments.
    size_t sphere = draw.Lines().size() - 1;
    EXPECT_GT(sphere, 10u);
    draw.BeginFrame(2, 0.1);  // the frame the lines were made for
    EXPECT_EQ(draw.Lines().size(), sphere + 1);
    draw.BeginFrame(3, 0.2);
    EXPECT_EQ(draw.Lines().size(), sphere);
    // The sphere was drawn at 0.0 s for 2 s, so it has run out by 2.5 s.
    draw.BeginFrame(60, 2.5);
    EXPECT_TRUE(draw.Lines().empty());

    draw.enabled = false;
    draw.DrawBox({0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(draw.Lines().empty());
    draw.enabled = true;
    // A box needs more than five lines, so the list stops at the limit with the box partly drawn.
    draw.maxLines = 5;
    draw.DrawBox({0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(draw.Lines().size(), 5u);

    World headless;
    EXPECT_EQ(DebugDraw::Of(headless), nullptr);
}

TEST(ScreenshotTest, FolderFollowsXdgAndNamesNeverCollide) {
    auto dir = std::filesystem::temp_directory_path() / "tavo-shots";
    std::filesystem::remove_all(dir);
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    EXPECT_EQ(ScreenshotFolder(), dir / "DorlaScreenshots");
    if (old)
        setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_PICTURES_DIR");

    std::filesystem::create_directories(dir);
    // A fixed time makes both calls want the same name, so the file created in between forces the
    // numbered one.
    std::time_t when = 1700000000;
    auto first = NextScreenshotPath(dir, when);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_NE(first.filename().string().find("Screenshot_20"), std::string::npos);
    std::ofstream(first) << "taken";
    auto second = NextScreenshotPath(dir, when);
    EXPECT_NE(first, second);
    EXPECT_NE(second.filename().string().find("_2.png"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
