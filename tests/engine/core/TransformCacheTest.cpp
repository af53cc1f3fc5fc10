#include <cstring>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The world values worked out from scratch down the parent chain, by the same operations a transform uses.
glm::mat4 FreshMatrix(const Transform& t) {
    return t.Parent() ? FreshMatrix(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}
glm::quat FreshRotation(const Transform& t) {
    return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
glm::vec3 FreshScale(const Transform& t) {
    return t.Parent() ? FreshScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

// Kept values must be the very floats a fresh working-out gives, not merely close: the run hash rests on them.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class TransformCacheTest : public CoreFixture {
protected:
    void ExpectFresh(const Transform& t, const char* after) {
        const glm::vec3 probe(0.3f, -1.7f, 2.9f);
        EXPECT_TRUE(Same(t.LocalToWorldMatrix(), FreshMatrix(t))) << t.gameObject().name << " matrix, after " << after;
        EXPECT_TRUE(Same(t.Rotation(), FreshRotation(t))) << t.gameObject().name << " rotation, after " << after;
        EXPECT_TRUE(Same(t.LossyScale(), FreshScale(t))) << t.gameObject().name << " scale, after " << after;
        const glm::vec3 position =
            t.Parent() ? glm::vec3(FreshMatrix(*t.Parent()) * glm::vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
        EXPECT_TRUE(Same(t.Position(), position)) << t.gameObject().name << " position, after " << after;
        EXPECT_TRUE(Same(t.InverseTransformPoint(probe), glm::vec3(glm::inverse(FreshMatrix(t)) * glm::vec4(probe, 1.0f))))
            << t.gameObject().name << " inverse, after " << after;
    }
};

}  // namespace

// A parent keeps its inverse for its children's world setters, and a child keeps its world pose: a move, turn,
// rescale or reparent above must reach both, and a child set in world terms must divide by the parent's pose of now.
TEST_F(TransformCacheTest, AChildWrittenThroughAMovedParentUsesItsNewPose) {
    GameObject* board = scene().CreateObject("board");
    GameObject* content = scene().CreateObject("content", &board->transform());
    GameObject* disc = scene().CreateObject("disc", &content->transform());
    GameObject* other = scene().CreateObject("other");
    Transform& c = content->transform();
    Transform& d = disc->transform();
    c.SetLocalPosition({1, 0, 2});
    c.SetLocalScale({2, 1, 2});
    d.SetPositionAndRotation({3, 0, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));  // keeps the content's inverses
    ExpectFresh(d, "the first write");

    board->transform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    const glm::vec3 at(-1.0f, 0.25f, 0.5f);
    const glm::quat facing = glm::angleAxis(-0.3f, glm::vec3(0, 1, 0));
    d.SetPositionAndRotation(at, facing);
    EXPECT_TRUE(Same(d.LocalPosition(), glm::vec3(glm::inverse(FreshMatrix(c)) * glm::vec4(at, 1.0f))));
    EXPECT_TRUE(Same(d.LocalRotation(), glm::normalize(glm::inverse(FreshRotation(c)) * facing)));
    ExpectFresh(d, "a turn two levels up");

    c.SetLocalScale({0.5f, 3, 0.5f});
    d.SetPosition(at);
    EXPECT_TRUE(Same(d.LocalPosition(), glm::vec3(glm::inverse(FreshMatrix(c)) * glm::vec4(at, 1.0f))));
    ExpectFresh(d, "a rescale of the parent");

    other->transform().SetPositionAndRotation({0, 4, 0}, glm::angleAxis(2.0f, glm::vec3(1, 0, 0)));
    ExpectFresh(other->transform(), "its own write");
    c.SetParent(&other->transform(), false);  // the board's pose no longer counts, the other's does
    d.SetRotation(facing);
    EXPECT_TRUE(Same(d.LocalRotation(), glm::normalize(glm::inverse(FreshRotation(c)) * facing)));
    ExpectFresh(d, "a reparent of the parent");
    c.SetParent(nullptr, true);
    ExpectFresh(d, "the parent made a root");
}

// Any sequence of changes and reads over a small forest, with values kept here and there: every read matches a
// fresh working-out. Reads are sparse on purpose, so that kept and forgotten values sit side by side.
TEST_F(TransformCacheTest, KeptWorldValuesMatchAFreshWorkingOutAfterAnySequenceOfChanges) {
    std::vector<Transform*> all;
    for (int i = 0; i < 9; ++i)
        all.push_back(&scene().CreateObject("t" + std::to_string(i), i > 0 ? all[std::size_t(i - 1) / 3] : nullptr)
                           ->transform());
    std::mt19937 random(20240611u);
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)]; };
    auto number = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto point = [&] { return glm::vec3(number(-3, 3), number(-3, 3), number(-3, 3)); };
    auto turn = [&] { return glm::angleAxis(number(-3, 3), glm::normalize(point() + glm::vec3(0.01f))); };
    const char* names[] = {"a local move", "a local turn",  "a rescale",  "a world move", "a world turn",
                           "a world pose", "a reparent",    "a rotate",   "a reorder",    "a read"};
    for (int step = 0; step < 3000; ++step) {
        Transform* t = pick();
        const int op = std::uniform_int_distribution<int>(0, 9)(random);
        switch (op) {
            case 0: t->SetLocalPosition(point()); break;
            case 1: t->SetLocalRotation(turn()); break;
            case 2: t->SetLocalScale(glm::vec3(number(0.2f, 3), number(0.2f, 3), number(0.2f, 3))); break;
            case 3: t->SetPosition(point()); break;
            case 4: t->SetRotation(turn()); break;
            case 5: t->SetPositionAndRotation(point(), turn()); break;
            case 6: {
                Transform* parent = pick();
                t->SetParent(parent == t || number(0, 1) < 0.2f ? nullptr : parent, number(0, 1) < 0.5f);
                break;
            }
            case 7: t->Rotate(point(), number(-90, 90)); break;
            case 8: t->SetSiblingIndex(0); break;
            default: (void)t->LocalToWorldMatrix(); break;
        }
        ExpectFresh(*pick(), names[op]);
        if (HasFailure()) break;
    }
    for (Transform* t : all) ExpectFresh(*t, "the whole sequence");
}
