// The item shop of the menu's last selection step: a carousel of items that wraps at both ends,
// bought with coins or unlocked by a rewarded video; an owned item is selected to go on.
#pragma once

#include <memory>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class CarSelections : public platform::Behaviour {
    PLATFORM_COMPONENT(CarSelections)

    /// The select, buy and rewarded-unlock buttons.
    platform::Ref<platform::GameObject> SelectBtn;
    platform::Ref<platform::GameObject> BuyBtn;
    platform::Ref<platform::GameObject> watchVideo;
    /// The not-enough-coins notice.
    platform::Ref<platform::GameObject> NoCash;
    /// Per item, in the order of Price: model, particle effect and spec panel.
    std::vector<platform::Ref<platform::GameObject>> CarModle;
    std::vector<platform::Ref<platform::GameObject>> ShovelParticle;
    std::vector<platform::Ref<platform::GameObject>> Specs;
    /// Price of the item shown.
    platform::Ref<platform::Text> PriceText;
    /// The coins.
    platform::Ref<platform::Text> MyCash;
    /// Played (its default clip) whenever the shown item changes.
    platform::Ref<platform::Animation> shovelAnimation;
    /// Price per item; its length is the number of items.
    std::vector<int> Price;
    /// The item shown.
    int ModleNum = 0;
    /// Character material whose main texture shows the current item.
    platform::MaterialRef kidMat;
    /// Texture per item.
    std::vector<std::shared_ptr<platform::Texture>> kidTextures;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;

    /// Finds the ad manager; reports lists shorter than the prices.
    void Awake() override;
    /// Each opening: every item hidden, item 0 owned, the stored selection shown.
    void OnEnable() override;

    /// Next button: one item on, wrapping from the last to the first.
    void NextModleBtn();
    /// Previous button: one item back, wrapping from the first to the last.
    void PreviousModleBtn();
    /// One step on or back without wrapping.
    void NextCar();
    void PreviousCar();
    /// Shows item ModleNum: texture, spec panel, model, particle, animation.
    void ActiveCar();
    /// Buttons for the item shown: select when owned, else buy and video with the price.
    void CarCheck();
    /// Buys the item shown when the coins are strictly more than its price.
    void Buy();
    /// Asks for a rewarded video whose reward unlocks the item shown.
    void OnPress_UnlockShovel();
    /// Reward callback: the item shown when the reward arrives becomes owned.
    void Unlock_Car();
    /// Stores the selection and leaves for the cutscenes through the menu.
    void CarSelect();

    /// Number of items (the length of Price).
    int ItemCount() const { return static_cast<int>(Price.size()); }
    /// Preference key of an item's ownership: "ShovelUnlocked" followed by its index.
    static std::string UnlockKey(int item);

  private:
    void ShowItem(int item, bool on);
    void MoveTo(int item);
    void WrapTo(int item);
    void RefreshCash();
};

}  // namespace game
