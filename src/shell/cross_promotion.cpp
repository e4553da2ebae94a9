/*
 * Cycles through the child objects with a coroutine started on each enable, showing one for
 * changeTime seconds before moving on. The child count is read again at each step, so children may
 * be added or removed while it runs.
 */
#include "shell/cross_promotion.hpp"

namespace game {

using namespace platform;

const MethodTable& CrossPromotion::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"OpenGameURL", &CrossPromotion::OpenGameURL}});
    return table;
}

void CrossPromotion::OnEnable() {
    StartCoroutine(CrossPromotionThumb());
}

void CrossPromotion::OpenGameURL(std::string s) {
    if (s.empty()) {
        Debug::LogWarning("CrossPromotion: the button has no store link; nothing opened.");
        return;
    }
    Application::OpenURL(s);
}

Routine CrossPromotion::CrossPromotionThumb() {
    int i = 0;
    // Without children the routine ends at once and starts again only at the next enable.
    while (i < transform()->childCount()) {
        transform()->GetChild(i)->gameObject()->SetActive(true);
        co_await WaitForSecondsRealtime(changeTime);
        // Children removed meanwhile: start again from the first of those left.
        if (i >= transform()->childCount()) {
            i = 0;
            continue;
        }
        transform()->GetChild(i)->gameObject()->SetActive(false);
        // With 3 children the index runs 0, 1, 2 and back to 0.
        i = i + 1 < transform()->childCount() ? i + 1 : 0;
    }
}

}  // namespace game
