#pragma once
// A world stepped at 60 frames per second and a receiver that records every trigger message it
// gets, with the frame it came on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace game::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Received {
    uint64_t frame;
    std::string receiver;  // the receiving object's name
    std::string message;
    int32_t id;
    bool operator==(const Received&) const = default;
};

inline std::vector<Received>& Inbox() {
    static std::vector<Received> inbox;
    return inbox;
}

inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{frame " << r.frame << ", " << r.receiver << ", " << r.message << ", " << r.id << "}";
}

// Answers "OnActivate", "OnDeactivate" and "Kill", whatever the id.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
  public:
    void OnActivate(int32_t id) { Note("OnActivate", id); }
    void OnDeactivate(int32_t id) { Note("OnDeactivate", id); }
    void Kill() { Note("Kill", 0); }
    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.Message("OnActivate", &Recorder::OnActivate);
        t.Message("OnDeactivate", &Recorder::OnDeactivate);
        t.Message("Kill", &Recorder::Kill);
    }

  private:
    void Note(const char* message, int32_t id) {
        Inbox().push_back({GetWorld().GetTime().FrameCount(), GetObject().Name(), message, id});
    }
};

class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override { Inbox().clear(); }
    void TearDown() override { Inbox().clear(); }

    engine::Object* Receiver(std::string name) {
        engine::Object* o = world.CreateObject(std::move(name));
        o->AddComponent<Recorder>();
        return o;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // The messages received since the last call, and the inbox emptied.
    static std::vector<Received> Take() {
        std::vector<Received> taken;
        taken.swap(Inbox());
        return taken;
    }
    uint64_t Frame() const { return world.GetTime().FrameCount(); }

    engine::World world;
};

}  // namespace game::test
