// Transforms: local and world values under rotated and scaled parents, re-parenting, Euler angles,
// point transforms and the turning helpers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/QuatUtil.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Compares each component by itself, and the label names the axis that failed. Angles in degrees
// need a wider tolerance than the default, which suits positions and scales.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Compares by the angle between the two, not by components, because q and -q are the same
// rotation.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_LT(Angle(actual, expected), 1e-2f);
}

class CoreTransform : public CoreTest {
  protected:
    // A parent at (10, 0, 0), turned 90 degrees about +Y (so its +Z points along world +X) and
    // scaled by 2.
    Object* MakeParent() {
        // Under this parent a local point (x, y, z) has the world position (10 + 2z, 2y, -2x),
        // which gives most of the expected values below. For example, local (1, 2, 3) is world
        // (16, 4, -2).
        Object* parent = world.CreateObject("Parent");
        Transform& t = parent->GetTransform();
        t.SetLocalPosition({10, 0, 0});
        t.SetLocalRotation(AngleAxis(90.0f, kUp));
        t.SetLocalScale(glm::vec3(2.0f));
        return parent;
    }
};

TEST_F(CoreTransform, WorldAndLocalRoundTripUnderARotatedScaledParent) {
    Object* parent = MakeParent();
    Object* child = world.CreateObject("Child", parent);
    Transform& t = child->GetTransform();
    t.SetLocalPosition({0, 0, 1});
    ExpectNear(t.Position(), {12, 0, 0});  // one local unit forward is two world units along +X
    ExpectSameRotation(t.Rotation(), AngleAxis(90.0f, kUp));
    ExpectNear(t.LossyScale(), glm::vec3(2.0f));

    // The setter has to undo the parent: the offset of 4 along Y is halved by its scale of 2,
    // which gives local (0, 2, 0).
    t.SetPosition({10, 4, 0});
    ExpectNear(t.LocalPosition(), {0, 2, 0});
    ExpectNear(t.Position(), {10, 4, 0});

    // For no world rotation the child must turn back the parent's 90 degrees, so its local
    // rotation becomes -90 about the same axis.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectSameRotation(t.LocalRotation(), AngleAxis(-90.0f, kUp));
    ExpectNear(t.Forward(), kForward);

    // Moving the parent moves the child and counts as a change of the child.
    uint32_t before = t.ChangeCount();
    // The child's local (0, 2, 0) is untouched, so its world position follows to (0, 4, 0). A
    // cached world value that was not refreshed would still read (10, 4, 0).
    parent->GetTransform().SetPosition({0, 0, 0});
    ExpectNear(t.Position(), {0, 4, 0});
    // Asks for a higher count and not for a certain number, so code that watches the count should
    // compare it for change.
    EXPECT_GT(t.ChangeCount(), before);

    t.SetPositionAndRotation({1, 2, 3}, AngleAxis(30.0f, kRight));
    ExpectNear(t.Position(), {1, 2, 3});
    ExpectSameRotation(t.Rotation(), AngleAxis(30.0f, kRight));
}

TEST_F(CoreTransform, SetParentKeepsTheWorldPlaceOnlyWhenAsked) {
    Object* parent = MakeParent();
    struct Row {
        bool worldPositionStays;
        glm::vec3 position, localPosition, localScale;
    };
    // With the world place kept, the offset (-9, 2, 3) from the parent is turned back and halved
    // to local (-1.5, 1, -4.5), and the scale becomes 0.5 to cancel the parent's 2. Otherwise the
    // old local values stay and the object lands at (16, 4, -2).
    const Row rows[] = {
        {true, {1, 2, 3}, {-1.5f, 1, -4.5f}, {0.5f, 0.5f, 0.5f}},
        {false, {16, 4, -2}, {1, 2, 3}, {1, 1, 1}},
    };
    for (const Row& row : rows) {
        Object* o = world.CreateObject("Loose");
        o->GetTransform().SetPositionAndRotation({1, 2, 3}, AngleAxis(45.0f, kUp));
        o->SetParent(parent, row.worldPositionStays);
        EXPECT_EQ(o->Parent(), parent);
        Transform& t = o->GetTransform();
        ExpectNear(t.Position(), row.position);
        ExpectNear(t.LocalPosition(), row.localPosition);
        ExpectNear(t.LocalScale(), row.localScale);
        // Left out for the other row, where the local 45 degrees are kept and the parent's 90 come
        // on top of them.
        if (row.worldPositionStays) ExpectSameRotation(t.Rotation(), AngleAxis(45.0f, kUp));

        // And back to the root with the world place kept.
        glm::vec3 world = t.Position();
        // From the line above to the end of the loop body, world is the saved position and hides
        // the fixture's World.
        o->SetParent(nullptr, true);
        EXPECT_EQ(o->Parent(), nullptr);
        ExpectNear(t.Position(), world);
        ExpectNear(t.LocalPosition(), world);
    }
}

TEST_F(CoreTransform, EulerAnglesReadBackBetweenZeroAnd360) {
    struct Row {
        glm::vec3 set, expected;
    };
    // The angles are read back from a rotation, which does not remember full turns or signs: -90
    // comes back as 270, 735 as 15 and -30 as 330.
    const Row rows[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 720 + 15, -30}, {0, 15, 330}},
    };
    for (const Row& row : rows) {
        Object* o = world.CreateObject("E");
        o->GetTransform().SetEulerAngles(row.set);
        ExpectNear(o->GetTransform().EulerAngles(), row.expected, 1e-2f);
        // These objects have no parent, so the local and the world angles must agree.
        ExpectNear(o->GetTransform().LocalEulerAngles(), row.expected, 1e-2f);
    }
    Object* parent = MakeParent();
    Object* child = world.CreateObject("C", parent);
    // SetEulerAngles sets the world rotation. Under a parent turned by 90, a world yaw of 100
    // leaves 10 for the local one.
    child->GetTransform().SetEulerAngles({0, 100, 0});
    ExpectNear(child->GetTransform().LocalEulerAngles(), {0, 10, 0}, 1e-2f);
}

TEST_F(CoreTransform, PointsDirectionsAndVectors) {
    Object* parent = MakeParent();
    Transform& t = parent->GetTransform();
    const glm::vec3 local{1, 2, 3};
    glm::vec3 worldPoint = t.TransformPoint(local);
    ExpectNear(worldPoint, {16, 4, -2});
    ExpectNear(t.InverseTransformPoint(worldPoint), local);
    ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});  // no scale
    ExpectNear(t.TransformVector({0, 0, 1}), {2, 0, 0});     // scale, no translation
    ExpectNear(t.InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    // Read from right to left this scales, then turns, then moves. Any other order would scale or
    // turn the translation as well.
    glm::mat4 expected = glm::translate(glm::mat4(1), {10, 0, 0}) * glm::mat4_cast(AngleAxis(90.0f, kUp)) *
                         glm::scale(glm::mat4(1), glm::vec3(2));
    // glm matrices are indexed by column, so this compares the three axes and the translation. The
    // fourth entry of each column is left out by the conversion to vec3.
    for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(t.LocalToWorld()[c]), glm::vec3(expected[c]));
}

TEST_F(CoreTransform, LookAtRotateAroundTranslateAndRotate) {
    Object* o = world.CreateObject("Turner");
    Transform& t = o->GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), kRight);
    ExpectNear(t.Up(), kUp);
    t.LookAt({0, 0, 0});  // at the target itself: unchanged
    ExpectNear(t.Forward(), kRight);

    t.SetPositionAndRotation({2, 0, 0}, glm::quat(1, 0, 0, 0));
    // The turn that takes +Z to +X takes +X to -Z, so (2, 0, 0) swings round to (0, 0, -2). The
    // object's own rotation turns along, which the Forward check below shows.
    t.RotateAround({0, 0, 0}, kUp, 90.0f);
    ExpectNear(t.Position(), {0, 0, -2});
    ExpectNear(t.Forward(), kRight);

    t.SetPositionAndRotation({0, 0, 0}, AngleAxis(90.0f, kUp));
    t.Translate({0, 0, 1});  // own forward, which is world +X
    ExpectNear(t.Position(), {1, 0, 0});
    // The object still faces world +X, so moving along Z here shows that the world space option
    // ignores its rotation.
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.Rotate(kRight, 90.0f);  // pitch about its own right axis (world -Z): nose down
    ExpectNear(t.Forward(), {0, -1, 0});
    // Starts again from no rotation, so the yaw below is judged without the pitch before it.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Rotate({0, 90, 0}, Space::World);
    ExpectNear(t.Forward(), kRight);
    // The direction need not have unit length: the -3 gives the turn alone, and Forward reads back
    // as a unit vector.
    t.SetForward({0, 0, -3});
    ExpectNear(t.Forward(), {0, 0, -1});
}

}  // namespace
}  // namespace engine::test
