// Enter/exit volumes: tags, single flags and stay messages, driven by calling the trigger
// callbacks with colliders on other objects.
#include "engine/physics/BoxCollider.h"
#include "game/triggers/TavoEnterExitTrigger.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Checks which messages an enter/exit volume sends to a single receiver, Door. The fixture wires
// up the volume and two bodies that differ in tag; Run plays a script of letters against one body
// and returns the names Door received. Single flags used up by a script stay used, so a test that
// needs an unused volume calls SetUp again, which points the fixture's members at newly built
// objects.
class EnterExitTriggerTest : public TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        engine::Object* volumeObject = world.CreateObject("Volume");
        volumeObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
        volume = volumeObject->AddComponent<TavoEnterExitTrigger>();
        // Entry 0 of one list pairs with entry 0 of the other, so Door is served with id 11.
        volume->target = {engine::Ref<engine::Object>(Receiver("Door"))};
        volume->targetID = {11};
        heroine = Body("Heroine", "Player");
        crate = Body("Crate", "Untagged");
    }
    engine::Collider* Body(const char* name, const char* tag) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<engine::BoxCollider>();
    }
    // Runs "e"nter, "s"tay and "x" exit of `who` in order, one frame apart, and returns the
    // messages the door got.
    std::vector<std::string> Run(const std::string& script, engine::Collider* who) {
        for (char c : script) {
            if (c == 'e') volume->OnTriggerEnter(*who);
            if (c == 's') volume->OnTriggerStay(*who);
            if (c == 'x') volume->OnTriggerExit(*who);
            Frames(1);
        }
        std::vector<std::string> names;
        for (const auto& r : Take()) {
            EXPECT_EQ(r.id, 11);
            names.push_back(r.message);
        }
        return names;
    }
    using Names = std::vector<std::string>;

    TavoEnterExitTrigger* volume = nullptr;
    engine::Collider* heroine = nullptr;
    engine::Collider* crate = nullptr;
};

TEST_F(EnterExitTriggerTest, DefaultsFireOnceOnEntryAndOnceOnExit) {
    // The first e and the first x are sent; the four later steps find both single flags used up.
    EXPECT_EQ(Run("exexex", heroine), (Names{"OnActivate", "OnDeactivate"}));
}

TEST_F(EnterExitTriggerTest, SingleFlags) {
    struct Case {
        bool singleEnter;
        bool singleExit;
        Names sent;
    };
    // With singleEnter off and singleExit on, "exexex" keeps all three entries but only the first
    // exit, which leaves activate, deactivate, activate, activate.
    const Case cases[] = {
        {false, true, {"OnActivate", "OnDeactivate", "OnActivate", "OnActivate"}},
        {true, false, {"OnActivate", "OnDeactivate", "OnDeactivate", "OnDeactivate"}},
        {false,
         false,
         {"OnActivate", "OnDeactivate", "OnActivate", "OnDeactivate", "OnActivate", "OnDeactivate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.singleEnter << c.singleExit);
        SetUp();
        volume->singleEnter = c.singleEnter;
        volume->singleExit = c.singleExit;
        EXPECT_EQ(Run("exexex", heroine), c.sent);
    }
}

TEST_F(EnterExitTriggerTest, OnlyTheTriggeringTagCountsUnlessAny) {
    EXPECT_EQ(Run("esx", crate), Names{});
    volume->triggeringObjectTag = "any";
    // Both messages still arrive, so the crate's rejected entry and exit above did not use up the
    // single flags.
    EXPECT_EQ(Run("ex", crate), (Names{"OnActivate", "OnDeactivate"}));
    SetUp();
    volume->triggeringObjectTag = "Crate";  // a tag, not a name
    EXPECT_EQ(Run("ex", crate), Names{});
}

TEST_F(EnterExitTriggerTest, StayMessageSendsEveryStepAndEmptyNamesSendNothing) {
    volume->onStayMessage = "OnActivate";
    volume->onEnterMessage = "";
    volume->onExitMessage = "";
    // Four s steps give four messages: the single flags do not limit stays, and the empty enter
    // and exit names add nothing.
    EXPECT_EQ(Run("essssx", heroine), Names(4, "OnActivate"));
    EXPECT_EQ(Run("ss", crate), Names{});
}

}  // namespace
}  // namespace game::test
