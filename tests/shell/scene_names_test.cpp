// The menu and cutscene scenes as scripts and people name them: each object held in a field
// carries the field's name (list entries add their index), and each button operation of the
// menu, the shop and the cutscenes has a button bound to it.
#include <gtest/gtest.h>

#include "shell/car_selections.hpp"
#include "shell/cutscene_completion.hpp"
#include "shell/main_menu_handler.hpp"
#include "shell/sound_manager.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::CarSelections;
using game::CutsceneCompletion;
using game::MainMenuHandler;
using game::SoundManager;
using shell_testing::ShellWorld;

namespace {

// Every operation some button of the loaded scene (active or not) is bound to.
std::vector<std::string> BoundOperations() {
    // An operation appears once for every button bound to it. Repeats do no harm, since the list
    // is only searched.
    std::vector<std::string> ops;
    VisitSceneObjects(true, [&](GameObject* g) {
        if (auto* b = g->GetComponent<Button>())
            for (const auto& binding : b->onClick.bindings())
                ops.push_back(binding.method);
        return true;
    });
    return ops;
}

// Checks in one direction: each name given must be bound somewhere, while further operations in
// the scene are accepted. Every missing name is reported, not just the first.
void ExpectBound(const std::vector<std::string>& ops, std::initializer_list<const char*> names) {
    for (const char* op : names)
        EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << "no button for " << op;
}

template <class T>
void ExpectListNamed(const std::vector<Ref<T>>& list, const std::string& field, size_t count) {
    // The count is a minimum. A longer list passes, but all its entries must still be named, for
    // example modePop0, modePop1 and modePop2 for the field modePop.
    ASSERT_GE(list.size(), count) << field;
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->gameObject()->name(), field + std::to_string(i));
}

void ExpectSoundSourcesNamed() {
    // Used for the menu and for both cutscene scenes, so each of them must provide the sound
    // manager with all five sources.
    const auto& sound = SoundManager::Instance();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->click->gameObject()->name(), "click");
    EXPECT_EQ(sound->music->gameObject()->name(), "music");
    EXPECT_EQ(sound->toolAudioSource->gameObject()->name(), "toolAudioSource");
    EXPECT_EQ(sound->loopAudioSource->gameObject()->name(), "loopAudioSource");
    EXPECT_EQ(sound->voiceOver->gameObject()->name(), "voiceOver");
}

TEST(ShellSceneNames, MainMenuObjectsCarryTheirFieldNamesAndEveryButtonIsBound) {
    ShellWorld w;
    w.Open("MainMenu");
    auto* menu = MainMenuHandler::Instance.get();
    ASSERT_TRUE(menu);
    // Refers to the handler's own field instead of copying it. The references hold because the
    // menu stays loaded while the list is walked.
    struct Field {
        const Ref<GameObject>& object;
        const char* name;
    };
    for (const Field& f :
         {Field{menu->MainMenu, "MainMenu"}, Field{menu->ModeSelection, "ModeSelection"},
          Field{menu->BuildingSelection, "BuildingSelection"},
          Field{menu->BagSelection, "BagSelection"}, Field{menu->DaySelection, "DaySelection"},
          Field{menu->ShovelSelection, "ShovelSelection"}, Field{menu->Exit, "Exit"},
          Field{menu->Loading, "Loading"}})
        EXPECT_EQ(f.object->name(), f.name);
    EXPECT_EQ(menu->cashText->gameObject()->name(), "cashText");
    ExpectListNamed(menu->modePop, "modePop", 3);
    // Exactly three, one for each mode with an entry on the panel. The list holds game objects and
    // not components, so the helper above, which goes through gameObject(), does not fit it.
    ASSERT_EQ(menu->Hover.size(), 3u);
    for (size_t i = 0; i < menu->Hover.size(); ++i)
        EXPECT_EQ(menu->Hover[i]->name(), "Hover" + std::to_string(i));

    // The shop component sits on the shovel panel itself and is fetched from there, although that
    // panel is closed when the menu starts.
    auto* shop = menu->ShovelSelection->GetComponent<CarSelections>();
    ASSERT_TRUE(shop);
    for (const Field& f : {Field{shop->SelectBtn, "SelectBtn"}, Field{shop->BuyBtn, "BuyBtn"},
                           Field{shop->watchVideo, "watchVideo"}, Field{shop->NoCash, "NoCash"}})
        EXPECT_EQ(f.object->name(), f.name);
    EXPECT_EQ(shop->PriceText->gameObject()->name(), "PriceText");
    EXPECT_EQ(shop->MyCash->gameObject()->name(), "MyCash");
    EXPECT_EQ(shop->shovelAnimation->gameObject()->name(), "shovelAnimation");
    // Pointers avoid copying the lists. All three run parallel to the price list: index i means
    // the same item in each, so a list of another length would leave an item without its model,
    // particle or specs.
    for (auto [list, field] :
         {std::pair{&shop->CarModle, "CarModle"},
          std::pair{&shop->ShovelParticle, "ShovelParticle"}, std::pair{&shop->Specs, "Specs"}}) {
        ASSERT_EQ(list->size(), shop->Price.size()) << field;
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_EQ((*list)[i]->name(), field + std::to_string(i));
    }
    ExpectSoundSourcesNamed();

    // These are the names of operations, not of button objects. Several buttons may share one: the
    // mode buttons carry their own names but are bound to the same mode operation. Renaming an
    // operation means changing its bindings in the scene and this list together.
    ExpectBound(BoundOperations(), {"OnPress_Play",
                                    "OnPress_ModeBack",
                                    "OnPress_ModeSelect",
                                    "OnPress_BuildingSelection",
                                    "OnPress_BagSelection",
                                    "OnPress_DaySelection",
                                    "TriggerObject",
                                    "OnPress_SelectionBack",
                                    "OnPress_ShovelSelectionBack",
                                    "OnPress_Exit",
                                    "OnPress_ExitYes",
                                    "OnPress_ExitNo",
                                    "OnPress_MoreGame",
                                    "OnPress_RateUs",
                                    "OnPress_Quillmoor",
                                    "ShowInters",
                                    "ShowInters2",
                                    "ShowInters3",
                                    "NextModleBtn",
                                    "PreviousModleBtn",
                                    "Buy",
                                    "OnPress_UnlockShovel",
                                    "CarSelect",
                                    "SoundReciprocal",
                                    "MusicReciprocal"});
}

TEST(ShellSceneNames, CutsceneObjectsCarryTheirFieldNamesAndEveryButtonIsBound) {
    // Both scenes use the same flow component, so the same checks run on each, in a world of its
    // own.
    for (const char* scene : {"CutsceneRun", "Cutscene"}) {
        SCOPED_TRACE(scene);
        ShellWorld w;
        w.Open(scene);
        auto flows = FindObjectsOfType<CutsceneCompletion>();
        // Exactly one flow is expected, as a second one could finish the cutscene again. The
        // assertion also protects the access to the first element below.
        ASSERT_EQ(flows.size(), 1u);
        CutsceneCompletion* flow = flows[0];
        EXPECT_EQ(flow->Loading->name(), "Loading");
        EXPECT_EQ(flow->StartBtn->name(), "StartBtn");
        // The follow-up timeline is optional. Where its object is set, the player field must point
        // at a component on that same object, or the flow would show one object and play another.
        if (flow->nextCutsceneObj) {
            EXPECT_EQ(flow->nextCutsceneObj->name(), "nextCutsceneObj");
            EXPECT_EQ(flow->nextCutscene->gameObject(), flow->nextCutsceneObj.get());
        }
        ExpectSoundSourcesNamed();
        ExpectBound(BoundOperations(), {"OnPress_Start", "On_SkipCutscene"});
    }
}

}  // namespace
