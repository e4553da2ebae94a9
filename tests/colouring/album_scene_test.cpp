// The "Album" scene end to end: its tiles show the pictures' outlines, a tile opens the
// colouring screen on that page's picture, and the ways between the album, the colouring
// screen and the level.
#include <gtest/gtest.h>

#include "colouring/shapes_manager.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

class AlbumSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.UseGameBuild();
        w.Open("Album");
        w.Step();
    }
    void Press(const std::string& name) {
        GameObject* g = FindAny(name);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        ASSERT_TRUE(b && b->Press()) << name;
        w.Step();
    }
    void Key(KeyCode key) {
        InputState().keys().Tap(KeyName(key));
        w.Step(2);
    }
    static std::string Scene() { return SceneManager::GetActiveScene().name(); }
    static std::string TextOf(const std::string& name) {
        GameObject* g = FindAny(name);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    static bool LockShown(int picture) {
        GameObject* tile = FindAny("Shape-" + std::to_string(picture));
        Transform* lock = tile ? tile->transform()->Find("LockHolder/Lock/watchVideoBtn") : nullptr;
        return lock && lock->gameObject()->activeInHierarchy();
    }
    TestWorld w;
};

TEST_F(AlbumSceneTest, TheFirstTileShowsTheFirstPicturesOutlineAndNoLock) {
    EXPECT_EQ(TextOf("currentGroupText"), "1/5");
    EXPECT_FALSE(LockShown(1));
    w.RunFor(1);
    // The thumbnail's frame is 600 pixels square in the middle of the page (here in an image of
    // half the screen's size): the outline's ink is there, and none beside it.
    RgbaImage image = RenderScreen(960, 540);
    int inside = 0, beside = 0;
    for (int y = 130; y < 430; ++y)
        for (int x = 150; x < 810; ++x) {
            Color c = image.GetPixel(x, y);
            if (c.r + c.g + c.b > 0.9f) continue;
            if (x >= 330 && x < 630)
                ++inside;
            else
                ++beside;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(beside, 0);
}

TEST_F(AlbumSceneTest, ATileOpensItsPictureAndTheAlbumButtonComesBackToItsPage) {
    Press("nextButton");
    EXPECT_EQ(TextOf("currentGroupText"), "2/5");
    EXPECT_TRUE(LockShown(2));
    Press("Shape-2");
    w.RunFor(1.1f);
    ASSERT_EQ(Scene(), "Game");
    EXPECT_EQ(TextOf("ShapeOrder"), "2/5");
    EXPECT_EQ(PlayerPrefs::GetInt("ColorShape1", 0), 1);
    Press("NextButton");
    EXPECT_EQ(TextOf("ShapeOrder"), "3/5");
    Press("AlbumButton");
    w.Step();
    ASSERT_EQ(Scene(), "Album");
    EXPECT_EQ(TextOf("currentGroupText"), "3/5") << "the page of the picture coloured last";
    Press("previousButton");
    EXPECT_TRUE(LockShown(2)) << "the lock is back";
    // One set of kept objects, whatever the visits (the scene's templates never run).
    int managers = 0;
    VisitSceneObjects(false, [&](GameObject* g) {
        if (g->name() == "ShapesManager" && g->GetComponent<game::ShapesManager>()) ++managers;
        return true;
    });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(game::ShapesManager::instance->count(), 5);
}

TEST_F(AlbumSceneTest, TheBackKeyLeadsFromTheColouringScreenToTheAlbumAndOnToTheLevel) {
    Press("Shape-1");
    w.RunFor(1.1f);
    ASSERT_EQ(Scene(), "Game");
    Key(KeyCode::Escape);
    w.Step();
    ASSERT_EQ(Scene(), "Album");
    Key(KeyCode::Escape);
    EXPECT_TRUE(FindAny("Loading")->activeSelf());
    w.RunFor(1.8f);
    EXPECT_EQ(Scene(), "Album");
    w.RunFor(0.3f);
    EXPECT_EQ(Scene(), "School Env");
}

}  // namespace
