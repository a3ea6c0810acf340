#pragma once
// Shared pieces of the render tests: one hidden GL window for the whole run, a fixture that gives
// each test a world drawn offscreen, and builders for the usual test props.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/render/Window.h"

namespace engine::test {

inline constexpr float kFrame = 0.02f;  // one physics step per frame

// The shared window, or null with the reason (then picture tests skip and say why). It is never
// closed: closing the last window unloads the GL driver, whose own small leaks then show up in
// sanitizer runs with no names to suppress them by.
inline Window* TestWindow(std::string* why = nullptr) {
    static std::string error;
    static Window* window = [] {
        WindowOptions options;
        options.title = "render tests";
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        return Window::Create(options, &error).release();
    }();
    if (why) *why = error;
    return window;
}

#define REQUIRE_GL()                                                                       \
    do {                                                                                   \
        std::string why_;                                                                  \
        if (!::engine::test::TestWindow(&why_)) GTEST_SKIP() << "no GL context: " << why_; \
    } while (0)

inline Object* AddCamera(World& world, glm::vec3 position, glm::vec3 target,
                         const char* name = "Main Camera") {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().LookAt(target);
    o->AddComponent<Camera>();
    return o;
}

inline MeshRenderer* AddMesh(World& world, const char* mesh, glm::vec3 position, glm::vec4 color,
                             glm::vec3 scale = glm::vec3(1.0f), const char* name = "Prop") {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshRef::Named(std::string("primitive:") + mesh);
    Material m;
    m.color = color;
    r->material = MaterialRef::Inline(m);
    return r;
}

inline Light* AddSun(World& world, glm::vec3 eulerDegrees = {60, 30, 0}) {
    Object* o = world.CreateObject("Sun");
    o->GetTransform().SetEulerAngles(eulerDegrees);
    return o->AddComponent<Light>();
}

// A world with a render system drawing offscreen at `width` x `height`.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderTypes();
        std::string why;
        window_ = TestWindow(&why);
        if (!window_) GTEST_SKIP() << "no GL context: " << why;
        render_ = world_.AddSystem<RenderSystem>(world_, *window_);
        ASSERT_TRUE(render_->Ready());
        render_->SetOffscreenSize(kWidth, kHeight);
    }

    Bitmap Frame() {
        world_.Step(kFrame);
        return render_->ReadPixels();
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    World world_;
    Window* window_ = nullptr;
    RenderSystem* render_ = nullptr;
};

// Distance between two colours in 0..1 RGB.
inline float ColorDistance(const glm::vec4& a, const glm::vec4& b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

}  // namespace engine::test
