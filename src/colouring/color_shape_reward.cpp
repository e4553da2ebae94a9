/*
 * Decides at start whether a tile keeps its lock button, and removes the button when an ad hands
 * control back. A press passes GrantShape to the ad manager as a callback, so the press by itself
 * leaves the button in place.
 */
#include "colouring/color_shape_reward.hpp"

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "colouring/table_shape.hpp"
#include "shell/constants.hpp"

namespace game {

using namespace platform;

const MethodTable& ColorShapeReward::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"OnPress_UnlockShape", &ColorShapeReward::OnPress_UnlockShape},
                                   {"GrantShape", &ColorShapeReward::GrantShape},
                               });
    return t;
}

void ColorShapeReward::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void ColorShapeReward::Start() {
    Transform* parent = transform()->parent();
    Transform* tile = parent ? parent->parent() : nullptr;
    // If a parent or the TableShape is missing, index keeps the value it had, 0 by default.
    if (const TableShape* shape = tile ? tile->gameObject()->GetComponent<TableShape>() : nullptr)
        index = shape->ID;
    // The stored flag's key is Constants::ColorShape followed by the number. A key that was never
    // written reads as 0, which leaves the tile locked.
    const bool open =
        index == 1 ||
        PlayerPrefs::GetInt(std::string(Constants::ColorShape) + std::to_string(index), 0) == 1;
    if (open && watchVideoBtn) watchVideoBtn->SetActive(false);
}

void ColorShapeReward::OnPress_UnlockShape() {
    if (!mediation || !NetworkReachable()) return;
    Debug::Log("yAHA A RA");
    mediation->ShowInterstitial(RewardUserDelegate(this, &ColorShapeReward::GrantShape));
}

void ColorShapeReward::GrantShape() {
    if (watchVideoBtn) watchVideoBtn->SetActive(false);
}

}  // namespace game
