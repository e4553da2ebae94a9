/*
 * Keeps ModleNum as the one index into the parallel item lists, while ownership, coins and the
 * final choice live in PlayerPrefs. OnEnable clears the view and opens the stored choice; after
 * that the arrow buttons end in MoveTo, which hides the old item, shows the new one and lets
 * CarCheck pick the buttons. Buy and Unlock_Car write to the store first and then call CarCheck
 * and RefreshCash, which read it back, so the screen follows what was stored. CarSelect stores the
 * index and hands over to MainMenuHandler.
 */
#include "shell/car_selections.hpp"

#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "shell/constants.hpp"
#include "shell/main_menu_handler.hpp"

namespace game {

using namespace platform;

namespace {
// A list entry, or null when the scene gave the list fewer entries than there are items.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. With 3
    // entries, index 2 gives the last one, while 3 and -1 give null.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get()
                                                          : nullptr;
}
template <class T>
void SetShown(const std::vector<Ref<T>>& list, int i, bool on) {
    if (GameObject* g = At(list, i)) g->SetActive(on);
}
void HideAll(const std::vector<Ref<GameObject>>& list) {
    for (const Ref<GameObject>& g : list)
        if (g) g->SetActive(false);
}
}  // namespace

const MethodTable& CarSelections::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"NextModleBtn", &CarSelections::NextModleBtn},
            {"PreviousModleBtn", &CarSelections::PreviousModleBtn},
            {"NextCar", &CarSelections::NextCar},
            {"PreviousCar", &CarSelections::PreviousCar},
            {"ActiveCar", &CarSelections::ActiveCar},
            {"CarCheck", &CarSelections::CarCheck},
            {"Buy", &CarSelections::Buy},
            {"OnPress_UnlockShovel", &CarSelections::OnPress_UnlockShovel},
            {"Unlock_Car", &CarSelections::Unlock_Car},
            {"CarSelect", &CarSelections::CarSelect},
        });
    return table;
}

std::string CarSelections::UnlockKey(int item) {
    return "ShovelUnlocked" + std::to_string(item);
}

void CarSelections::Awake() {
    mediation = FindObjectOfType<AdsManager>();
    int n = ItemCount();
    if (CarModle.size() < Price.size() || ShovelParticle.size() < Price.size() ||
        Specs.size() < Price.size() || kidTextures.size() < Price.size())
        Debug::LogWarning("The item shop on '" + name() + "' has " + std::to_string(n) +
                          " prices but fewer models, particles, spec panels or textures; the "
                          "missing ones are not shown.");
}

void CarSelections::OnEnable() {
    HideAll(CarModle);
    HideAll(ShovelParticle);
    // A spec panel left shown by earlier browsing would sit beside the one opened now.
    HideAll(Specs);
    // Written before CarCheck reads ownership, so the fallback to item 0 below lands on an item
    // that can be selected.
    PlayerPrefs::SetInt(UnlockKey(0), 1);
    if (ItemCount() == 0) {
        Debug::LogError("The item shop on '" + name() + "' has no items.");
        return;
    }
    ModleNum = PlayerPrefs::GetInt(Constants::CurrentShovel, 0);
    // With 5 prices a stored 4 is kept, while 5 or -1 opens item 0. The stored value itself stays
    // as it is until CarSelect writes a new one.
    if (ModleNum < 0 || ModleNum >= ItemCount()) {
        Debug::LogWarning("The stored item " + std::to_string(ModleNum) +
                          " is not in the shop; item 0 is shown.");
        ModleNum = 0;
    }
    RefreshCash();
    ActiveCar();
    // The buttons follow the item opened, so an owned item never shows Buy.
    CarCheck();
}

void CarSelections::RefreshCash() {
    MyCash->text = std::to_string(PlayerPrefs::GetInt(Constants::Cash, 0));
}

void CarSelections::ShowItem(int item, bool on) {
    // Hiding leaves the texture alone, since the material is shared by the items and the next one
    // shown sets its own.
    if (on && kidMat) {
        if (size_t(item) < kidTextures.size()) kidMat->SetMainTexture(kidTextures[size_t(item)]);
    }
    SetShown(Specs, item, on);
    SetShown(CarModle, item, on);
    SetShown(ShovelParticle, item, on);
}

void CarSelections::ActiveCar() {
    if (ModleNum < 0 || ModleNum >= ItemCount()) return;
    ShowItem(ModleNum, true);
    shovelAnimation->Play();
}

void CarSelections::MoveTo(int item) {
    // Must run before ModleNum changes, as the index is the only record of which item is on
    // screen. If both indices are equal, as when a single item wraps, the show that follows brings
    // it back.
    ShowItem(ModleNum, false);
    ModleNum = item;
    ShowItem(ModleNum, true);
    shovelAnimation->Play();
    CarCheck();
}

void CarSelections::NextCar() {
    if (ModleNum + 1 < ItemCount()) MoveTo(ModleNum + 1);
}

void CarSelections::PreviousCar() {
    if (ModleNum > 0 && ModleNum - 1 < ItemCount()) MoveTo(ModleNum - 1);
}

void CarSelections::NextModleBtn() {
    int n = ItemCount();
    if (n == 0) return;
    // With 4 items, indices 0 to 2 step on and index 3 wraps to 0.
    if (ModleNum < n - 1)
        NextCar();
    else
        WrapTo(0);
}

void CarSelections::PreviousModleBtn() {
    int n = ItemCount();
    if (n == 0) return;
    if (ModleNum > 0)
        PreviousCar();
    else
        WrapTo(n - 1);
}

void CarSelections::WrapTo(int item) {
    // Every item's model and particle go, not only those of the item left.
    for (int i = 0; i < ItemCount(); ++i) {
        SetShown(CarModle, i, false);
        SetShown(ShovelParticle, i, false);
    }
    // MoveTo also hides the spec panel of the item left, which the loop does not touch.
    MoveTo(item);
}

void CarSelections::CarCheck() {
    // A key that was never written reads as 0, so an item counts as not owned until exactly 1 is
    // stored.
    bool owned = PlayerPrefs::GetInt(UnlockKey(ModleNum), 0) == 1;
    BuyBtn->SetActive(!owned);
    watchVideo->SetActive(!owned);
    SelectBtn->SetActive(owned);
    if (!owned && ModleNum >= 0 && ModleNum < ItemCount())
        PriceText->text = std::to_string(Price[size_t(ModleNum)]);
    // Clears the notice of a failed Buy as soon as another item is shown.
    NoCash->SetActive(false);
}

void CarSelections::Buy() {
    if (ModleNum < 0 || ModleNum >= ItemCount()) return;
    if (PlayerPrefs::GetInt(UnlockKey(ModleNum), 0) == 1) {
        // Already owned: never charge twice.
        CarCheck();
        return;
    }
    int cash = PlayerPrefs::GetInt(Constants::Cash, 0);
    int price = Price[size_t(ModleNum)];
    // At a price of 500, a balance of 500 shows the notice, while 501 buys the item and leaves 1.
    if (cash <= price) {
        NoCash->SetActive(true);
        return;
    }
    PlayerPrefs::SetInt(Constants::Cash, cash - price);
    PlayerPrefs::SetInt(UnlockKey(ModleNum), 1);
    CarCheck();
    RefreshCash();
}

void CarSelections::OnPress_UnlockShovel() {
    if (!mediation || !NetworkReachable()) return;
    mediation->ShowRewardedVideo(AdsManager::RewardUserDelegate(this, &CarSelections::Unlock_Car));
}

void CarSelections::Unlock_Car() {
    if (ModleNum < 0 || ModleNum >= ItemCount()) return;
    PlayerPrefs::SetInt(UnlockKey(ModleNum), 1);
    CarCheck();
    RefreshCash();
}

void CarSelections::CarSelect() {
    // Stored before the menu is looked up, so the choice is kept even when there is no menu to go
    // on with.
    PlayerPrefs::SetInt(Constants::CurrentShovel, ModleNum);
    if (!MainMenuHandler::Instance) {
        Debug::LogError("The item shop found no main menu to go on with; the selection is stored.");
        return;
    }
    MainMenuHandler::Instance->On_NextScene();
}

}  // namespace game
