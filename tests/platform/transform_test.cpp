// The cached world pose of transforms: every change above an object shows in its world pose,
// and a listener hears of each stale spell once and of every change of parent or layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// The world pose composed from the local poses up the chain, with no cache involved.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};
Pose Composed(const Transform* t) {
    if (!t) return {};
    Pose p = Composed(t->parent());
    Pose out;
    out.position = p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition());
    out.rotation = (p.rotation * t->localRotation()).normalized();
    out.scale = Vector3::Scale(p.scale, t->localScale());
    return out;
}

class Heard : public TransformListener {
  public:
    void TransformChanged(Transform& t, uint32_t tag, bool structural) override {
        calls.push_back(t.name() + (structural ? " structure " : " pose ") + std::to_string(tag));
    }
    std::vector<std::string> calls;
};

class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([](Scene&) {
            GameObject* root = GameObject::New("root");
            GameObject* mid = GameObject::New("mid", root->transform());
            GameObject* leaf = GameObject::New("leaf", mid->transform());
            GameObject::New("other");
            mid->transform()->SetLocalPosition({1, 0, 0});
            leaf->transform()->SetLocalPosition({0, 2, 0});
        });
        root = FindAny("root")->transform();
        mid = FindAny("mid")->transform();
        leaf = FindAny("leaf")->transform();
        other = FindAny("other")->transform();
    }
    TestWorld w;
    Transform *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
};

}  // namespace

TEST_F(TransformTest, AWorldPoseFollowsEveryChangeAboveIt) {
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the root moves",
         [&] {
             root->SetPosition({3, 0, -1});
         }},
        {"the middle turns", [&] { mid->SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"the root is scaled",
         [&] {
             root->SetLocalScale({2, 2, 2});
         }},
        {"the middle turns about its own axis", [&] { mid->Rotate(Vector3(30, 0, 0)); }},
        {"the leaf moves in its parent",
         [&] {
             leaf->SetLocalPosition({1, 1, 1});
         }},
        {"the leaf goes to another parent, keeping its world pose",
         [&] { leaf->SetParent(other); }},
        {"its new parent moves",
         [&] {
             other->SetPosition({0, 5, 0});
         }},
        {"its old parent moves, which no longer moves it",
         [&] {
             root->SetPosition({9, 9, 9});
         }},
        {"it returns under the middle", [&] { leaf->SetParent(mid, false); }},
        {"the middle lets its children go", [&] { mid->DetachChildren(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Vector3 before = leaf->position();
        s.change();
        for (Transform* t : {root, mid, leaf, other}) {
            SCOPED_TRACE(t->name());
            Pose expected = Composed(t);
            EXPECT_NEAR((t->position() - expected.position).magnitude(), 0, 1e-4f);
            EXPECT_NEAR(Quaternion::Angle(t->rotation(), expected.rotation), 0, 0.01f);
            EXPECT_NEAR((t->lossyScale() - expected.scale).magnitude(), 0, 1e-5f);
        }
        if (std::string(s.what).find("keeping") != std::string::npos) {
            EXPECT_NEAR((leaf->position() - before).magnitude(), 0, 1e-4f);
        }
    }
}

TEST_F(TransformTest, AListenerHearsOnceUntilItReadsThePoseAndEveryStructuralChange) {
    Heard heard;
    mid->SetListener(&heard, 7);
    leaf->SetListener(&heard, 8);
    (void)leaf->position();  // both fresh now
    root->SetPosition({1, 0, 0});
    root->SetPosition({2, 0, 0});
    mid->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"mid pose 7", "leaf pose 8"}));
    heard.calls.clear();
    // Reading the leaf makes it and everything above it fresh: each is told of the next change.
    (void)leaf->position();
    root->SetPosition({3, 0, 0});
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"mid pose 7", "leaf pose 8"}));
    heard.calls.clear();
    // A new parent is told down the whole subtree, a new layer to the object alone, and both
    // whether or not the pose was fresh.
    mid->SetParent(other);
    mid->gameObject()->SetLayer(4);
    leaf->gameObject()->SetLayer(4);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"mid structure 7", "leaf structure 8",
                                                     "mid structure 7", "leaf structure 8"}));
    mid->SetListener(nullptr);
    leaf->SetListener(nullptr);
}
