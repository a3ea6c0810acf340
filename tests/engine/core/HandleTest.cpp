// Generation-checked references to objects and components.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

TEST_F(CoreTest, RefReadsEmptyAfterDestroyAndAfterItsSlotIsReused) {
    Object* object = world.CreateObject("Old");
    Probe* probe = AddProbe(object, "old");
    Ref<Object> oldObject(object);
    Ref<Probe> oldProbe(probe);
    Ref<Component> asBase = oldProbe;  // a Ref converts to one of a base type
    EXPECT_EQ(oldObject.Get(), object);
    EXPECT_EQ(asBase.Get(), probe);

    world.Destroy(object);
    world.Step(kStep);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_FALSE(oldProbe);
    EXPECT_FALSE(asBase);

    // The next object takes the freed slot; the old Ref must not see it.
    Object* fresh = world.CreateObject("Fresh");
    Ref<Object> freshRef(fresh);
    EXPECT_EQ(freshRef.RawId().index, oldObject.RawId().index) << "the slot was not reused";
    EXPECT_NE(freshRef.RawId().generation, oldObject.RawId().generation);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(freshRef.Get(), fresh);

    // Empty Refs compare equal to each other and to null.
    EXPECT_TRUE(oldObject == Ref<Object>());
    EXPECT_TRUE(oldObject == nullptr);
    EXPECT_FALSE(freshRef == oldObject);
    Ref<Object> copy = freshRef;
    EXPECT_TRUE(copy == freshRef);
    copy.Reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(freshRef);
}

TEST(CoreHandles, AWorldReleasesEveryHandleItTook) {
    size_t before = HandleTable::LiveCount();
    {
        World world;
        Object* root = world.CreateObject("Root");
        for (int i = 0; i < 10; ++i) AddProbe(world.CreateObject("Child", root), "c");
        world.Destroy(root->Child(3));
        world.Step(kStep);
        world.Instantiate(*root);
        EXPECT_GT(HandleTable::LiveCount(), before);
    }
    EXPECT_EQ(HandleTable::LiveCount(), before);
    Events().clear();
}

// Only debug and sanitizer builds check; release builds compile the checks out.
TEST(CoreHandlesDeathTest, BrokenInvariantsStopDebugBuildsWhereTheyHappen) {
#if defined(ENGINE_ASSERTS)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World world;
    Object* gone = world.CreateObject("Gone");
    Ref<Object> ref(gone);
    world.Destroy(gone);
    world.Step(kStep);
    EXPECT_DEATH((void)ref->Name(), "dereferenced an empty Ref");
    EXPECT_DEATH((void)Probe().GetObject(), "no object until AddComponent");
    Object* o = world.CreateObject("Reentrant");
    AddProbe(o, "p", [](Probe& p) { p.onUpdate = [](Probe& self) { self.GetWorld().Step(kStep); }; });
    EXPECT_DEATH(world.Step(kStep), "called from inside a frame");
    Events().clear();
#else
    GTEST_SKIP() << "engine assertions are compiled out of this build";
#endif
}

}  // namespace
}  // namespace engine::test
