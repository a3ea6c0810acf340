#pragma once
// Notes what arrives at its object, in order: the named messages tests listen for ("Kill",
// "OnActivate" with its id, the character motor's "OnJump", "OnLand" and "OnFall") and every
// switching on of the object ("OnEnable": a pooled shot fired, say), each with the game and physics
// time it came at.
//
//   auto* probe = enemy->AddComponent<tavo::test::MessageProbe>();
//   ...
//   EXPECT_EQ(probe->Times("Kill").size(), 1u);
//
// A test that listens for another message adds it here, so every test keeps using one probe.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace tavo::test {

class MessageProbe : public engine::Component {
    ENGINE_COMPONENT(MessageProbe, engine::Component)
  public:
    struct Arrival {
        std::string message;
        int32_t id = 0;  // the argument of "OnActivate"; 0 for the others
        double gameTime = 0.0;
        double physicsTime = 0.0;
    };
    std::vector<Arrival> arrivals;

    void OnEnable() override { Note("OnEnable", 0); }
    void Kill() { Note("Kill", 0); }
    void OnActivate(int32_t id) { Note("OnActivate", id); }
    void OnJump() { Note("OnJump", 0); }
    void OnLand() { Note("OnLand", 0); }
    void OnFall() { Note("OnFall", 0); }

    // How many `message`s came.
    int Count(std::string_view message) const {
        int n = 0;
        for (const Arrival& a : arrivals) n += a.message == message ? 1 : 0;
        return n;
    }
    // The game time of the first `message`, or -1 if none came.
    double FirstTime(std::string_view message) const {
        for (const Arrival& a : arrivals)
            if (a.message == message) return a.gameTime;
        return -1.0;
    }

    // The game time of each `message`, in order.
    std::vector<double> Times(std::string_view message) const {
        std::vector<double> times;
        for (const Arrival& a : arrivals)
            if (a.message == message) times.push_back(a.gameTime);
        return times;
    }
    // The physics time of each `message`: when a step's work, not the frame, made it.
    std::vector<double> PhysicsTimes(std::string_view message) const {
        std::vector<double> times;
        for (const Arrival& a : arrivals)
            if (a.message == message) times.push_back(a.physicsTime);
        return times;
    }
    // The ids of each `message`, in order.
    std::vector<int32_t> Ids(std::string_view message) const {
        std::vector<int32_t> ids;
        for (const Arrival& a : arrivals)
            if (a.message == message) ids.push_back(a.id);
        return ids;
    }

    static void Describe(engine::TypeBuilder<MessageProbe>& t) {
        t.Message("Kill", &MessageProbe::Kill);
        t.Message("OnActivate", &MessageProbe::OnActivate);
        t.Message("OnJump", &MessageProbe::OnJump);
        t.Message("OnLand", &MessageProbe::OnLand);
        t.Message("OnFall", &MessageProbe::OnFall);
    }

  private:
    void Note(std::string message, int32_t id) {
        const engine::Time& time = GetWorld().GetTime();
        arrivals.push_back({std::move(message), id, time.GameTime(), time.PhysicsTime()});
    }
};

}  // namespace tavo::test
