// The item shop: opening, the carousel with its wrap-around, buying with coins, unlocking,
// selecting, and the material that shows the item.
#include <gtest/gtest.h>

#include "scenes/builder.hpp"
#include "shell/car_selections.hpp"
#include "shell/main_menu_handler.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::CarSelections;
using shell_testing::ShellWorld;
using testing_support::TestWorld;

namespace {

constexpr int kItems = 4;  // the menu scene's shop

// The values a test stores before opening the shop are its starting state, because the shop reads
// them when its panel is enabled.
class ItemShopTest : public ::testing::Test {
  protected:
    void OpenShop() {
        w.Open("MainMenu");
        testing_support::FindAny("MainMenu")->SetActive(false);
        // This enabling is what opens the shop, so stored coins, owned items and the selected item
        // must be in place before it.
        testing_support::FindAny("ShovelSelection")->SetActive(true);
        shop = w.Find<CarSelections>("ShovelSelection");
        ASSERT_TRUE(shop);
    }
    // Opens the shop a second time within the same scene. The component stays the same one, so
    // what it still holds from the first visit has to be replaced by the enabling alone.
    void Reopen() {
        testing_support::FindAny("ShovelSelection")->SetActive(false);
        testing_support::FindAny("ShovelSelection")->SetActive(true);
    }
    // Fails unless exactly item `item`'s model, particle and spec panel are shown, the
    // material shows its texture and the turn animation plays.
    void ExpectShowing(int item) {
        EXPECT_EQ(shop->ModleNum, item);
        for (int i = 0; i < kItems; ++i) {
            std::string n = std::to_string(i);
            EXPECT_EQ(w.ActiveSelf("CarModle" + n), i == item) << "model " << i;
            EXPECT_EQ(w.ActiveSelf("ShovelParticle" + n), i == item) << "particle " << i;
            EXPECT_EQ(w.ActiveSelf("Specs" + n), i == item) << "specs " << i;
        }
        // Stops here when there is no texture, since the next check reads the texture's name
        // through the pointer.
        ASSERT_TRUE(Material::Shared("KidMaterial")->mainTexture());
        EXPECT_EQ(Material::Shared("KidMaterial")->mainTexture()->name(),
                  "KidTexture" + std::to_string(item));
        EXPECT_TRUE(shop->shovelAnimation->isPlaying());
    }
    // A missing key reads as 0 and so counts as not owned; only a stored 1 counts as owned.
    bool Owned(int item) { return PlayerPrefs::GetInt(CarSelections::UnlockKey(item), 0) == 1; }
    ShellWorld w;
    Ref<CarSelections> shop;
};

TEST_F(ItemShopTest, FreshInstallOwnsItemZeroAndShowsItReadyToSelect) {
    PlayerPrefs::SetInt("Cash", 75);
    OpenShop();
    // Nothing was stored for item 0 beforehand, so opening the shop must itself have written this.
    EXPECT_TRUE(Owned(0));
    ExpectShowing(0);
    EXPECT_TRUE(w.Active("SelectBtn"));
    EXPECT_FALSE(w.Active("BuyBtn"));
    EXPECT_FALSE(w.Active("watchVideo"));
    EXPECT_FALSE(w.Active("NoCash"));
    EXPECT_EQ(w.TextOf("MyCash"), "75");
    // Ties the constant used by the loops above to the real length of the scene's price list.
    EXPECT_EQ(shop->Price.size(), size_t(kItems));
}

TEST_F(ItemShopTest, CarouselWrapsBothWaysShowingOnlyTheReachedItem) {
    OpenShop();
    struct Move {
        const char* button;
        int reached;
    };
    // From item 0 the first move goes back over the start to 3, and the fourth goes forward over
    // the end from 3 to 0. The others are plain steps, so both directions are tried with and
    // without a wrap.
    const Move moves[] = {
        {"PreviousModleBtn", 3}, {"PreviousModleBtn", 2}, {"NextModleBtn", 3},
        {"NextModleBtn", 0},     {"NextModleBtn", 1},     {"PreviousModleBtn", 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.button) + " to " + std::to_string(m.reached));
        w.Press(m.button);
        ExpectShowing(m.reached);
        // No other item has been bought or unlocked here, so the buttons depend on the item number
        // alone.
        bool owned = m.reached == 0;
        EXPECT_EQ(w.Active("SelectBtn"), owned);
        EXPECT_EQ(w.Active("BuyBtn"), !owned);
        EXPECT_EQ(w.Active("watchVideo"), !owned);
        if (!owned) {
            EXPECT_EQ(w.TextOf("PriceText"), std::to_string(shop->Price[m.reached]));
        }
        w.Step();
    }
    // The default of -1 is not an item number, so getting it back means the key was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentShovel", -1), -1) << "browsing stores nothing";
}

TEST(ItemShopBuy, PurchaseNeedsStrictlyMoreCoinsThanThePrice) {
    struct Case {
        const char* what;
        int cash;
        bool ownedBefore;
        int cashAfter;
        bool ownedAfter;
        bool noCash;
    };
    // Item 1 costs 150 in the menu scene.
    const Case cases[] = {
        {"less", 100, false, 100, false, true},
        {"equal", 150, false, 150, false, true},
        {"more", 151, false, 1, true, false},
        {"plenty", 1000, false, 850, true, false},
        {"already owned", 1000, true, 1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellWorld w;
        PlayerPrefs::SetInt("Cash", c.cash);
        // The key is spelled out here, not built by UnlockKey, so the test also fixes the name
        // under which ownership is stored.
        if (c.ownedBefore) PlayerPrefs::SetInt("ShovelUnlocked1", 1);
        w.Open("MainMenu");
        testing_support::FindAny("ShovelSelection")->SetActive(true);
        auto* shop = w.Find<CarSelections>("ShovelSelection");
        // The amounts in the table are worked out from this price, so a changed price stops the
        // test here before the checks below can mislead.
        ASSERT_EQ(shop->Price[1], 150);
        w.Press("NextModleBtn");
        if (c.ownedBefore) {
            EXPECT_FALSE(w.Active("BuyBtn"));
            shop->Buy();  // only a stale binding could still ask
        } else {
            w.Press("BuyBtn");
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("ShovelUnlocked1", 0) == 1, c.ownedAfter);
        EXPECT_EQ(w.Active("NoCash"), c.noCash);
        EXPECT_EQ(w.Active("SelectBtn"), c.ownedAfter);
        EXPECT_EQ(w.Active("BuyBtn"), !c.ownedAfter);
        EXPECT_EQ(w.TextOf("MyCash"), std::to_string(c.cashAfter));
    }
}

TEST_F(ItemShopTest, BuyingItemThreeStoresItsOwnKeyAndTheNextMoveHidesTheNotice) {
    PlayerPrefs::SetInt("Cash", 5000);
    OpenShop();
    // One step back from item 0 wraps to item 3, the last.
    w.Press("PreviousModleBtn");
    w.Press("BuyBtn");
    EXPECT_TRUE(Owned(3));
    // Item 1 must stay unowned, which shows that the purchase was stored under the number of the
    // item shown.
    EXPECT_FALSE(Owned(1));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5000 - shop->Price[3]);

    // The coins change while the shop is open, so the next purchase, of item 2, has to go by the
    // stored amount as it is now and be refused.
    PlayerPrefs::SetInt("Cash", 0);
    w.Press("PreviousModleBtn");
    w.Press("BuyBtn");
    EXPECT_TRUE(w.Active("NoCash"));
    w.Press("NextModleBtn");
    EXPECT_FALSE(w.Active("NoCash"));
    EXPECT_TRUE(w.Active("SelectBtn")) << "item 3 is owned now";
}

TEST_F(ItemShopTest, UnlockOwnsTheItemShownWhenTheRewardArrives) {
    PlayerPrefs::SetInt("Cash", 40);
    OpenShop();
    w.Press("NextModleBtn");
    w.Press("NextModleBtn");
    // The direct call takes the place of the reward. Two moves have led to item 2, so that one
    // must become owned, while item 1, merely passed on the way, must not.
    shop->Unlock_Car();
    EXPECT_TRUE(Owned(2));
    EXPECT_FALSE(Owned(1));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 40) << "an unlock costs no coins";
    EXPECT_TRUE(w.Active("SelectBtn"));
    EXPECT_FALSE(w.Active("watchVideo"));
}

TEST_F(ItemShopTest, SelectStoresTheItemAndLeavesForTheCutscenesTwoSecondsLater) {
    // Item 2 has to be owned before the shop opens, or its select button would not be offered.
    PlayerPrefs::SetInt("ShovelUnlocked2", 1);
    OpenShop();
    w.Press("NextModleBtn");
    w.Press("NextModleBtn");
    w.Press("SelectBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentShovel"), 2);
    EXPECT_TRUE(w.Active("Loading"));
    // The choice is stored at once, but the scene changes two seconds after the press: still the
    // menu at 1.9 s, gone at 2.1 s.
    w.RunFor(1.9f);
    EXPECT_EQ(w.SceneName(), "MainMenu");
    w.RunFor(0.2f);
    EXPECT_EQ(w.SceneName(), "CutsceneRun");
    // The material is an asset: it keeps the last item's texture in the next scene.
    EXPECT_EQ(Material::Shared("KidMaterial")->mainTexture()->name(), "KidTexture2");
}

TEST_F(ItemShopTest, ReopeningShowsTheStoredItemWithFreshButtonsAndNoLeftoverPanels) {
    PlayerPrefs::SetInt("ShovelUnlocked2", 1);
    PlayerPrefs::SetInt("CurrentShovel", 2);
    OpenShop();
    ExpectShowing(2);
    EXPECT_TRUE(w.Active("SelectBtn"));
    // Moving to item 3 does not change the stored selection, so the reopened shop must go back to
    // item 2. No coins were stored, which reads as 0 and brings up the notice that has to be gone
    // afterwards.
    w.Press("NextModleBtn");  // item 3, not owned, no coins
    w.Press("BuyBtn");
    EXPECT_TRUE(w.Active("NoCash"));
    // Changed behind the open shop's back: the 9 must appear because reopening reads the amount
    // again.
    PlayerPrefs::SetInt("Cash", 9);
    Reopen();
    ExpectShowing(2);
    EXPECT_TRUE(w.Active("SelectBtn"));
    EXPECT_FALSE(w.Active("BuyBtn"));
    EXPECT_FALSE(w.Active("NoCash"));
    EXPECT_EQ(w.TextOf("MyCash"), "9");
}

TEST(ItemShopStored, StoredItemOutsideTheListOpensItemZero) {
    // 4 is the first number past the four items, 99 lies far beyond them and -1 lies below the
    // first.
    for (int stored : {4, 99, -1}) {
        SCOPED_TRACE(stored);
        ShellWorld w;
        PlayerPrefs::SetInt("CurrentShovel", stored);
        w.Open("MainMenu");
        testing_support::FindAny("ShovelSelection")->SetActive(true);
        auto* shop = w.Find<CarSelections>("ShovelSelection");
        EXPECT_EQ(shop->ModleNum, 0);
        EXPECT_TRUE(w.ActiveSelf("CarModle0"));
        // Item 0 is owned from the start, so falling back to it also leaves something that can be
        // selected.
        EXPECT_TRUE(w.Active("SelectBtn"));
        EXPECT_TRUE(w.LogContains("is not in the shop; item 0 is shown"));
    }
}

// A shop of its own: one item, or lists shorter than the prices.
class SmallShopTest : public ::testing::Test {
  protected:
    // The number of prices decides how many items the shop has; the number of entries sets the
    // length of the model, particle, spec panel and texture lists, so a test can make the two
    // disagree.
    void Build(int prices, int entries) {
        w.LoadFixture([&](Scene&) {
            GameObject* g = GameObject::New("Shop", nullptr);
            // The object is kept inactive while its fields are filled in, so the shop's opening
            // code does not run on a half-built shop. It is activated once the fixture is loaded.
            g->SetActive(false);
            auto* s = g->AddComponent<CarSelections>();
            Transform* t = g->transform();
            s->SelectBtn = scenes::NewObject("SelectBtn", t);
            s->BuyBtn = scenes::NewObject("BuyBtn", t);
            s->watchVideo = scenes::NewObject("watchVideo", t);
            s->NoCash = scenes::NewObject("NoCash", t, false);
            s->PriceText = scenes::MakeText("PriceText", t, "");
            s->MyCash = scenes::MakeText("MyCash", t, "");
            s->shovelAnimation = scenes::NewObject("anim", t)->AddComponent<Animation>();
            AnimationClip clip;
            clip.name = "Turn";
            clip.length = 1;
            s->shovelAnimation->AddClip(clip);
            s->shovelAnimation->defaultClip = "Turn";
            s->kidMat = Material::Shared("Mat");
            // Prices run 10, 20, 30 and so on, so the price text alone tells which item is shown.
            for (int i = 0; i < prices; ++i)
                s->Price.push_back(10 * (i + 1));
            for (int i = 0; i < entries; ++i) {
                std::string n = std::to_string(i);
                // These start hidden, so one found active later must have been shown by the shop.
                s->CarModle.push_back(scenes::NewObject("M" + n, t, false));
                s->ShovelParticle.push_back(scenes::NewObject("P" + n, t, false));
                s->Specs.push_back(scenes::NewObject("S" + n, t, false));
                s->kidTextures.push_back(std::make_shared<Texture>("T" + n, 1, 1));
            }
            shop = s;
        });
        shop->gameObject()->SetActive(true);
    }
    TestWorld w;
    Ref<CarSelections> shop;
};

TEST_F(SmallShopTest, OneItemWrapsOntoItselfBothWays) {
    Build(1, 1);
    // With a single item, the one left and the one reached are the same. The hiding has to come
    // before the showing in a move, or M0 would end up hidden.
    for (int i = 0; i < 3; ++i) {
        shop->NextModleBtn();
        shop->PreviousModleBtn();
    }
    EXPECT_EQ(shop->ModleNum, 0);
    EXPECT_TRUE(ShellWorld::ActiveSelf("M0"));
    EXPECT_TRUE(ShellWorld::ActiveSelf("P0"));
    EXPECT_TRUE(ShellWorld::ActiveSelf("S0"));
    EXPECT_EQ(Material::Shared("Mat")->mainTexture()->name(), "T0");
}

TEST_F(SmallShopTest, ListsShorterThanThePricesAreReportedAndNeverReadPastTheirEnd) {
    // Only index 0 exists in the four lists, while the moves go on to items 1 and 2. Both must be
    // reachable with their price shown, leaving the material with the last texture it was given.
    Build(3, 1);
    EXPECT_TRUE(w.LogContains("fewer models, particles, spec panels or textures"));
    shop->NextModleBtn();
    shop->NextModleBtn();
    EXPECT_EQ(shop->ModleNum, 2);
    EXPECT_EQ(Material::Shared("Mat")->mainTexture()->name(), "T0") << "item 2 has no texture";
    EXPECT_EQ(ShellWorld::TextOf("PriceText"), "30");
    // The wrap follows the three prices and not the single entry: it takes this third move to
    // return to item 0, whose model is shown again.
    shop->NextModleBtn();
    EXPECT_EQ(shop->ModleNum, 0);
    EXPECT_TRUE(ShellWorld::ActiveSelf("M0"));
}

TEST_F(SmallShopTest, ShopWithoutItemsSaysSoAndIgnoresItsButtons) {
    // With no items, even number 0 points at nothing, so each of the calls below has to notice the
    // empty list before using the current item.
    Build(0, 0);
    EXPECT_TRUE(w.LogContains("has no items"));
    shop->NextModleBtn();
    shop->PreviousModleBtn();
    shop->Buy();
    shop->Unlock_Car();
    EXPECT_EQ(shop->ModleNum, 0);
}

}  // namespace
