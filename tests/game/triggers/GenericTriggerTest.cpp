// The send routine every numbered sender shares: order, ids, delays, skipped entries, random
// order, and the send ending with its object.
#include <algorithm>
#include <set>

#include "game/triggers/TavoGenericTrigger.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Runs StartTriggerSend on a switch and compares who received which id in which frame. The call
// serves the first target itself; the others follow in later frames as Frames advances the world,
// and Take hands over the records gathered since it was last called. The sending object is kept in
// a member so a test can deactivate or destroy it in the middle of a send.
class GenericTriggerTest : public TriggerTest {
  protected:
    TavoGenericTrigger* Sender(std::vector<engine::Object*> targets, std::vector<int32_t> ids,
                               float delay = 0.0f) {
        sender = world.CreateObject("Switch");
        auto* trigger = sender->AddComponent<TavoGenericTrigger>();
        // A null pointer becomes an empty entry instead of being left out, which keeps targets and
        // ids paired by position.
        for (engine::Object* t : targets) trigger->target.emplace_back(t);
        trigger->targetID = std::move(ids);
        trigger->delayBetweenTargets = delay;
        return trigger;
    }
    engine::Object* sender = nullptr;
};

TEST_F(GenericTriggerTest, ServesEachTargetWithItsOwnIdAfterTheDelay) {
    // At 60 frames per second 0.5 s is 30 frames, so B is due at frame 30 and C at 60.
    auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C")}, {7, 8, 9}, 0.5f);
    trigger->StartTriggerSend("OnActivate");
    EXPECT_EQ(Take(), (std::vector<Received>{{0, "A", "OnActivate", 7}}));  // inside the call
    Frames(70);
    EXPECT_EQ(Take(), (std::vector<Received>{{30, "B", "OnActivate", 8}, {60, "C", "OnActivate", 9}}));
}

TEST_F(GenericTriggerTest, ZeroDelayServesTheNextTargetOnALaterFrame) {
    auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C")}, {1, 2, 3});
    Frames(1);
    trigger->StartTriggerSend("OnDeactivate");
    Frames(3);
    EXPECT_EQ(Take(),
              (std::vector<Received>{
                  {1, "A", "OnDeactivate", 1}, {2, "B", "OnDeactivate", 2}, {3, "C", "OnDeactivate", 3}}));
}

TEST_F(GenericTriggerTest, EmptyAndDestroyedEntriesAreSkippedButTakeTheirWait) {
    engine::Object* gone = Receiver("Gone");
    auto* trigger = Sender({Receiver("A"), nullptr, gone, Receiver("D")}, {1, 2, 3, 4});
    // Destroyed only after it was listed, so the send meets a reference to a dead object at index
    // 2. With one entry a frame, D at index 3 is served in frame 3.
    world.Destroy(gone);
    trigger->StartTriggerSend("OnActivate");
    Frames(5);
    EXPECT_EQ(Take(), (std::vector<Received>{{0, "A", "OnActivate", 1}, {3, "D", "OnActivate", 4}}));
}

TEST_F(GenericTriggerTest, TargetWithoutAnIdIsSkippedAndReportedOnce) {
    engine::LogCapture log;
    auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C")}, {1});
    trigger->StartTriggerSend("OnActivate");
    Frames(4);
    trigger->StartTriggerSend("OnActivate");
    Frames(4);
    EXPECT_EQ(Take(), (std::vector<Received>{{0, "A", "OnActivate", 1}, {4, "A", "OnActivate", 1}}));
    // B and C are skipped in both sends, four skips in all, yet only one line is logged.
    EXPECT_EQ(log.Count("has no entry in targetID"), 1);
}

TEST_F(GenericTriggerTest, TargetsAddedAfterTheFirstSendAreServedToo) {
    auto* trigger = Sender({Receiver("A")}, {1});
    trigger->StartTriggerSend("OnActivate");
    Frames(2);
    trigger->target.emplace_back(Receiver("B"));
    trigger->targetID.push_back(2);
    // An order list built for the first send covers index 0 only, so it has to grow here or B
    // would not be reached.
    trigger->StartTriggerSend("OnActivate");
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<Received>{
                          {0, "A", "OnActivate", 1}, {2, "A", "OnActivate", 1}, {3, "B", "OnActivate", 2}}));
}

// The order in which one send served its targets, by id.
std::vector<int32_t> OrderOfSend(const std::vector<Received>& received) {
    std::vector<int32_t> order;
    for (const auto& r : received) order.push_back(r.id);
    return order;
}

TEST_F(GenericTriggerTest, RandomOrderServesEveryTargetOncePerSendInChangingOrders) {
    auto runSends = [this](uint64_t seed) {
        world.GetRandom().Seed(seed);
        // Each id equals its target's position, so a list of received ids is the serving order
        // itself.
        auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C"), Receiver("D")}, {0, 1, 2, 3});
        trigger->randomOrder = true;
        std::vector<std::vector<int32_t>> orders;
        for (int send = 0; send < 12; ++send) {
            trigger->StartTriggerSend("OnActivate");
            // The start frame and three more serve all four targets, so one send ends before the
            // next reshuffles the order.
            Frames(4);  // the whole send, one target a frame
            orders.push_back(OrderOfSend(Take()));
        }
        return orders;
    };
    const auto orders = runSends(99);
    // Sorts a copy, because the unsorted orders are needed for the comparisons below.
    for (auto order : orders) {
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
    }
    std::set<std::vector<int32_t>> distinct(orders.begin(), orders.end());
    // Four targets have 24 possible orders; four distinct ones in twelve sends is a loose bound
    // that still rules out a single fixed shuffle.
    EXPECT_GE(distinct.size(), 4u);
    EXPECT_EQ(runSends(99), orders);  // the world's seed makes a run reproducible
}

TEST_F(GenericTriggerTest, OverlappingSendsShareTheShuffledOrder) {
    auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C")}, {0, 1, 2}, 0.5f);
    trigger->randomOrder = true;
    trigger->StartTriggerSend("OnActivate");
    const std::vector<int32_t> firstOrder = trigger->Indices();
    Frames(10);
    trigger->StartTriggerSend("OnActivate");
    const std::vector<int32_t> secondOrder = trigger->Indices();
    ASSERT_NE(firstOrder[1], secondOrder[1]);  // so the seed tells the two apart
    // This stops at frame 35, before the second send's next target at frame 40, so three messages
    // exist: from frames 0, 10 and 30.
    Frames(25);                                // the first send serves its second target at frame 30
    std::vector<Received> received = Take();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].frame, 30u);
    // The first send continues with the newer order, so it can repeat a target: after 0, 1, 2 is
    // reshuffled to 1, 0, 2, it serves 0 twice.
    EXPECT_EQ(received[2].id, secondOrder[1]);
}

TEST_F(GenericTriggerTest, SendStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto* trigger = Sender({Receiver("A"), Receiver("B"), Receiver("C")}, {1, 2, 3}, 0.5f);
        const uint64_t start = Frame();
        trigger->StartTriggerSend("OnActivate");
        Frames(40);  // A at once, B half a second later
        if (destroy) {
            world.Destroy(sender);
        } else {
            sender->SetActive(false);
        }
        // C was due 60 frames after the start; this runs to 100, well past it.
        Frames(60);
        if (!destroy) sender->SetActive(true);  // the send does not come back with its object
        Frames(60);
        EXPECT_EQ(Take(),
                  (std::vector<Received>{{start, "A", "OnActivate", 1}, {start + 30, "B", "OnActivate", 2}}));
    }
}

TEST_F(GenericTriggerTest, InactiveSenderSendsNothing) {
    auto* trigger = Sender({Receiver("A")}, {1});
    sender->SetActive(false);
    // An active sender would serve A inside this call, so the inactive check has to come before
    // the first target.
    EXPECT_EQ(trigger->StartTriggerSend("OnActivate"), 0u);
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace game::test
