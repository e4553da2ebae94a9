#include "gameplay/interact.hpp"

#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

namespace {
const char* const kQuestTexts[] = {
    "Find the Key of Store Room!",      "Go to the Store Room and Find the Locker!",
    "Find the Key of the Locker!",      "Open the Locker in the Store Room with key",
    "Pick up the Key from the Locker!", "Run Outside before your Parents catch you!",
};
}  // namespace

const MethodTable& Interact::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"SpecificText", &Interact::SpecificText},
                                       {"QuestText", &Interact::QuestText},
                                   });
    return table;
}

void Interact::SpecificText(std::string text) {
    popupTextBg->SetActive(false);
    popupTextBg->SetActive(true);
    popupText->text = std::move(text);
}

void Interact::QuestText() {
    int step = GameControll::questCount;
    if (step < 0 || step > 5) return;
    SpecificText(kQuestTexts[step]);
}

}  // namespace game
