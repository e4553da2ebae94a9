/*
 * Draws the panel afresh on each OnGUI pass and runs a button's handler inside the pass that sees
 * its click. OnGUI gives CreateButton a label and a member-function pointer; the handler looks up
 * the class-wide manager at that moment instead of keeping a reference. Both reward buttons hand
 * over a delegate that leads back to Rewarded. The scroll position is the one value carried
 * between passes.
 */
#include "ads/demo_ui.hpp"

#include "ads/ads_manager.hpp"

namespace game {

using namespace platform;

const MethodTable& DemoUi::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"Show_Banner", &DemoUi::Show_Banner},
            {"Show_MediumBanner", &DemoUi::Show_MediumBanner},
            {"Show_Interstitial", &DemoUi::Show_Interstitial},
            {"ShowReward_Interstitial", &DemoUi::ShowReward_Interstitial},
            {"Show_Rewarded", &DemoUi::Show_Rewarded},
            {"Show_OpenApp", &DemoUi::Show_OpenApp},
            {"ShowAdMobInterstitial", &DemoUi::ShowAdMobInterstitial},
            {"Rewarded", &DemoUi::Rewarded},
        });
    return table;
}

void DemoUi::OnGUI() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // The width gives up a margin on both sides: a screen 1920 wide leaves 1920 - 400 = 1520.
    GUILayout::BeginArea(
        Rect{static_cast<float>(Margin), static_cast<float>(Margin), width - 2 * Margin, height});
    // The returned position must be stored, or scrolling would start again from the old place on
    // the next pass.
    scrollPosition = GUILayout::BeginScrollView(scrollPosition, width, height);
    // A reference into the shared skin: the changes below stay in it for later buttons drawn with
    // that style.
    GUIStyle& button = GUI::skin().button;
    button.fontSize = 25;
    button.fontStyle = FontStyle::Bold;
    button.normal.textColor = Color::black();
    GUILayout::BeginHorizontal();
    GUILayout::BeginVertical();
    CreateButton("Show Banner", &DemoUi::Show_Banner);
    CreateButton("Show MediumBanner", &DemoUi::Show_MediumBanner);
    CreateButton("Show Interstitial", &DemoUi::Show_Interstitial);
    GUILayout::EndVertical();
    GUILayout::BeginVertical();
    CreateButton("Show Reward Interstitial", &DemoUi::ShowReward_Interstitial);
    CreateButton("Show Rewarded", &DemoUi::Show_Rewarded);
    CreateButton("Show OpenApp", &DemoUi::Show_OpenApp);
    CreateButton("ShowAdmob Interstitial", &DemoUi::ShowAdMobInterstitial);
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUILayout::EndScrollView();
    GUILayout::EndArea();
}

void DemoUi::CreateButton(const std::string& buttonText, void (DemoUi::*onClickHandler)()) {
    // The handler runs at once, while the area, scroll view and column are still open, so it must
    // not close a layout group itself.
    if (GUILayout::Button(buttonText, 300, 70)) (this->*onClickHandler)();
    GUILayout::Space(5);
}

void DemoUi::Show_Banner() {
    if (AdsManager::instance) AdsManager::instance->ShowSmallBanner();
}

void DemoUi::Show_MediumBanner() {
    if (AdsManager::instance) AdsManager::instance->ShowMediumBanner();
}

void DemoUi::Show_Interstitial() {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
}

void DemoUi::ShowReward_Interstitial() {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideo(RewardUserDelegate(this, &DemoUi::Rewarded));
}

void DemoUi::Show_Rewarded() {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideo(RewardUserDelegate(this, &DemoUi::Rewarded));
}

void DemoUi::Show_OpenApp() {
    if (AdsManager::instance) AdsManager::instance->ShowAppOpen();
}

void DemoUi::ShowAdMobInterstitial() {
    if (AdsManager::instance) AdsManager::instance->ShowAdmobInterstitial();
}

void DemoUi::Rewarded() {
    Debug::LogError("Get Reward 11111111111111111111 ");
}

}  // namespace game
