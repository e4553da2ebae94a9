// Scene loads: deferred switches, names outside the build and held background loads.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Checks when a requested scene becomes the active one, using a test world whose build list holds
// two scenes. A plain load changes nothing until the next Step, while a background load hands back
// an operation that the tests hold and release through its allowSceneActivation flag. Registration
// order gives the build indices, so First is 0 and Second is 1, and every test starts with First
// open.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.AddScene("First", [](Scene&) { GameObject::New("first"); });
        w.AddScene("Second", [](Scene&) { GameObject::New("second"); });
        w.Open("First");
    }
    TestWorld w;
};

TEST_F(SceneTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First")
        << "the caller's later steps still see the old scene";
    EXPECT_NE(GameObject::Find("first"), nullptr);
    w.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    SceneManager::LoadScene(0);
    w.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneTest, UnknownSceneLogsAndTheCurrentSceneStays) {
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(42);
    w.Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    // The count covers both bad requests: the unknown name and the index 42, which is beyond the
    // two registered scenes.
    EXPECT_EQ(w.LogCount("not in the build"), 2);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, HeldBackgroundLoadActivatesOnlyWhenAllowedAndLoaded) {
    struct Case {
        const char* what;
        int loadFrames;
        int allowAfter;   // frames before activation is allowed
        int switchFrame;  // the frame (from the request) in which the new scene is active
    };
    // The new scene appears at the later of "allowed" and "loaded".
    const Case cases[] = {
        {"loaded first, allowed later", 2, 10, 11},
        {"allowed first, loaded later", 10, 2, 10},
    };
    for (const Case& c : cases) {
        w.Open("First");
        w.app().scenes().SetAsyncLoadFrames(c.loadFrames);
        auto op = SceneManager::LoadSceneAsync("Second");
        ASSERT_NE(op, nullptr);
        op->allowSceneActivation = false;
        int frame = 0;
        // The bound of 50 frames turns a load that never finishes into a failed frame count
        // instead of a hang.
        while (!op->isDone() && frame < 50) {
            // In the first case the flag is set when frame is 10, just before the eleventh step,
            // hence 11. In the second it is set long before loading ends, so the tenth step
            // switches.
            if (frame == c.allowAfter) op->allowSceneActivation = true;
            w.Step();
            ++frame;
            if (!op->isDone()) {
                EXPECT_LE(op->progress(), 0.9f) << c.what;
            }
        }
        EXPECT_EQ(frame, c.switchFrame) << c.what;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second") << c.what;
        EXPECT_EQ(op->progress(), 1.0f);
    }
}

TEST_F(SceneTest, SecondAsyncLoadWhileOneIsHeldIsIgnored) {
    auto first = SceneManager::LoadSceneAsync("Second");
    first->allowSceneActivation = false;
    auto second = SceneManager::LoadSceneAsync("First");
    // The caller gets the held operation back, so releasing it leads to Second and the request for
    // First is dropped.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(w.LogContains("is ignored"));
    first->allowSceneActivation = true;
    w.Step(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

}  // namespace
