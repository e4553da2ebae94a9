/*
 * Builds the whole menu as one object tree under a single canvas and wires it by method name.
 * Presses go to one menu handler, which gets a reference to each panel, while the shop, the sound
 * manager and the promotion strip take the presses that concern them. The main panel is the one
 * panel that starts shown; the mode, step, shop, exit and loading panels start hidden. The sound
 * manager, canvas and handler must exist before the first button, because buttons take them as
 * target or parent.
 */
#include <memory>

#include "ads/banner_adz.hpp"
#include "ads/hide_banner.hpp"
#include "ads/medium_banner.hpp"
#include "ads/show_banner.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "scenes/shell_parts.hpp"
#include "shell/car_selections.hpp"
#include "shell/cross_promotion.hpp"
#include "shell/main_menu_handler.hpp"

namespace scenes {

using namespace platform;
using game::CarSelections;
using game::CrossPromotion;
using game::MainMenuHandler;
using game::SoundManager;

namespace {

// One row of the shop. The row's position is the item's number, used in object names and as the
// index into the shop's lists.
struct ShopItem {
    const char* name;
    int price;
    Color colour;
};

// Item 0 is owned from the start; the others are bought or unlocked by a video.
const ShopItem kItems[] = {
    {"Garden Shovel", 0, {0.55f, 0.4f, 0.25f, 1}},
    {"Red Shovel", 150, {0.85f, 0.15f, 0.1f, 1}},
    {"Steel Shovel", 400, {0.7f, 0.72f, 0.75f, 1}},
    {"Golden Shovel", 1000, {0.95f, 0.8f, 0.2f, 1}},
};

// Fills the shop with its buttons and one set of objects per item. The shop component must already
// sit on its panel, since its own transform is the parent for everything here. Methods are bound
// as strings, so renaming one in the shop or menu class also means changing the text here.
void BuildShop(CarSelections* shop, MainMenuHandler* menu, SoundManager* sound) {
    Transform* panel = shop->transform();
    MakeText("ShopTitle", panel, "Choose your shovel");
    shop->MyCash = MakeText("MyCash", panel, "0");
    shop->PriceText = MakeText("PriceText", panel, "");
    shop->SelectBtn = MakeClickButton("SelectBtn", panel, sound, shop, "CarSelect")->gameObject();
    shop->BuyBtn = MakeClickButton("BuyBtn", panel, sound, shop, "Buy")->gameObject();
    shop->watchVideo =
        MakeClickButton("watchVideo", panel, sound, shop, "OnPress_UnlockShovel")->gameObject();
    // Starts hidden, unlike the buttons above; the shop keeps the object so that it can show it.
    shop->NoCash = MakeText("NoCash", panel, "Not enough coins!", false)->gameObject();
    MakeClickButton("NextModleBtn", panel, sound, shop, "NextModleBtn");
    MakeClickButton("PreviousModleBtn", panel, sound, shop, "PreviousModleBtn");
    // Both back buttons call the menu, not the shop, because moving between panels belongs to the
    // menu handler.
    MakeClickButton("OnPress_SelectionBack", panel, sound, menu, "OnPress_SelectionBack");
    MakeClickButton("OnPress_ShovelSelectionBack", panel, sound, menu,
                    "OnPress_ShovelSelectionBack");

    // The stage turns the shown item; models and particles sit on it.
    GameObject* stage = NewObject("shovelAnimation", panel);
    // The default clip is chosen by name, so this name and the one on the next line must stay
    // equal.
    Animation* turn = AddAnimation(stage, {MakeAnimClip("ShovelTurn", 1.5f)});
    turn->defaultClip = "ShovelTurn";
    shop->shovelAnimation = turn;
    shop->kidMat = Material::Shared("KidMaterial");

    int index = 0;
    for (const ShopItem& item : kItems) {
        // The suffix takes the index before the increment, and the rest of the pass sees it after.
        // For the first item the suffix is "0" and the power text below shows 1; for "Golden
        // Shovel" they are "3" and 4.
        std::string n = std::to_string(index++);
        // Each pass adds exactly one entry to the price, model, particle, specs and texture lists,
        // so one index means the same item in all five. Skipping an entry for one item would shift
        // the later ones.
        shop->Price.push_back(item.price);
        shop->CarModle.push_back(NewObject("CarModle" + n, stage->transform(), false));
        shop->ShovelParticle.push_back(NewObject("ShovelParticle" + n, stage->transform(), false));
        GameObject* specs = MakeImagePanel("Specs" + n, panel, false);
        MakeText("SpecsName" + n, specs->transform(), item.name);
        MakeText("SpecsPower" + n, specs->transform(), "Digging power: " + std::to_string(index));
        shop->Specs.push_back(specs);
        // A plain 4 by 4 texture in the item's colour.
        shop->kidTextures.push_back(std::make_shared<Texture>("KidTexture" + n, 4, 4, item.colour));
    }
}

}  // namespace

void BuildMainMenu(Scene&) {
    MakeMainCamera();

    SoundManager* sound = MakeSoundManager("MenuMusic");

    GameObject* canvas = NewObject("Canvas");
    Transform* ui = canvas->transform();
    auto* menu = NewObject("MainMenuHandler", ui)->AddComponent<MainMenuHandler>();

    // Main panel.
    GameObject* main = MakeImagePanel("MainMenu", ui, true);
    // The banner components in this scene sit on the panels themselves, so each is tied to the
    // panel it was added to.
    main->AddComponent<game::ShowBanner>()->Hidemediumbanner = true;
    Transform* m = main->transform();
    MakeText("Title", m, "Escape!");
    menu->cashText = MakeText("cashText", m, "0");
    MakeClickButton("OnPress_Play", m, sound, menu, "OnPress_Play");
    MakeClickButton("OnPress_Exit", m, sound, menu, "OnPress_Exit");
    MakeClickButton("OnPress_MoreGame", m, sound, menu, "OnPress_MoreGame");
    MakeClickButton("OnPress_RateUs", m, sound, menu, "OnPress_RateUs");
    MakeClickButton("OnPress_Quillmoor", m, sound, menu, "OnPress_Quillmoor");
    MakeClickButton("ShowInters", m, sound, menu, "ShowInters");
    MakeClickButton("ShowInters2", m, sound, menu, "ShowInters2");
    MakeClickButton("ShowInters3", m, sound, menu, "ShowInters3");
    // Only flashes the loading overlay for 3 s.
    MakeClickButton("TriggerObject", m, sound, menu, "TriggerObject");
    // The sound and music switches: flip the stored switch, then apply it.
    Button* soundToggle = MakeClickButton("SoundToggle", m, sound, sound, "SoundReciprocal");
    // A press now runs three calls in order: the click, the flip, then the apply. Bound before the
    // flip, the apply would use the old value.
    soundToggle->onClick.Bind(Ref<Object>(sound), "SetSound");
    Button* musicToggle = MakeClickButton("MusicToggle", m, sound, sound, "MusicReciprocal");
    musicToggle->onClick.Bind(Ref<Object>(sound), "SetMusic");
    // The cross-promotion strip: three store links from the build's settings, shown one after
    // another by the strip itself.
    auto* promotion = NewObject("CrossPromotion", m)->AddComponent<CrossPromotion>();
    // Counts from 1 because the number is part of the setting's key, "CrossPromotionGame1Url" to
    // "CrossPromotionGame3Url". The link is read here, while the scene is built, and travels as
    // the button's argument.
    for (int game = 1; game <= 3; ++game) {
        std::string n = std::to_string(game);
        MakeClickButton("CrossPromotionGame" + n, promotion->transform(), sound, promotion,
                        "OpenGameURL", BuildSetting("CrossPromotionGame" + n + "Url"), false);
    }
    menu->MainMenu = main;

    // Mode panel: one button, highlight and pop-up per mode number.
    GameObject* modes = MakeImagePanel("ModeSelection", ui, false);
    modes->AddComponent<game::BannerAdz>();
    const char* modeNames[] = {"SchoolEscapeMode", "PianoMode", "TeaseMode"};
    const char* modeTitles[] = {"School escape", "Piano", "Tease"};
    // The mode number indexes both name arrays, is the argument of the press, and is the position
    // in the Hover and modePop lists, so all four must keep the same order.
    for (int mode = 0; mode < 3; ++mode) {
        std::string n = std::to_string(mode);
        Button* b = MakeClickButton(modeNames[mode], modes->transform(), sound, menu,
                                    "OnPress_ModeSelect", mode);
        MakeText(std::string(modeNames[mode]) + "Text", b->transform(), modeTitles[mode]);
        menu->Hover.push_back(MakeImage("Hover" + n, b->transform(), false)->gameObject());
        GameObject* pop = MakeImagePanel("modePop" + n, b->transform(), true);
        auto* popup = pop->AddComponent<UIPopup>();
        // The panel object is active; only its pop-up component starts switched off.
        popup->SetEnabled(false);
        menu->modePop.push_back(popup);
    }
    MakeClickButton("OnPress_ModeBack", modes->transform(), sound, menu, "OnPress_ModeBack");
    menu->ModeSelection = modes;

    // The three selection steps; the choices are not stored, each only goes on.
    struct Step {
        const char* panel;
        const char* title;
        const char* operation;
        const char* choices[2];
    };
    // The row order is fixed by the assignments after the loop: row 0 is the building, 1 the bag,
    // 2 the day.
    const Step steps[] = {
        {"BuildingSelection",
         "Choose the building",
         "OnPress_BuildingSelection",
         {"Building1", "Building2"}},
        {"BagSelection", "Choose your bag", "OnPress_BagSelection", {"Bag1", "Bag2"}},
        {"DaySelection", "Choose the day", "OnPress_DaySelection", {"Day1", "Day2"}},
    };
    Ref<GameObject> stepPanels[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* p = MakeImagePanel(steps[i].panel, ui, false);
        MakeText(std::string(steps[i].panel) + "Title", p->transform(), steps[i].title);
        // Both choices bind the same method with no argument, so the handler cannot tell which was
        // pressed.
        for (const char* choice : steps[i].choices)
            MakeClickButton(choice, p->transform(), sound, menu, steps[i].operation);
        stepPanels[i] = p;
    }
    menu->BuildingSelection = stepPanels[0];
    menu->BagSelection = stepPanels[1];
    menu->DaySelection = stepPanels[2];

    // The item shop step.
    GameObject* shopPanel = MakeImagePanel("ShovelSelection", ui, false);
    shopPanel->AddComponent<game::HideBanner>();
    // Adding the component to the panel first makes the panel the parent of all shop parts.
    BuildShop(shopPanel->AddComponent<CarSelections>(), menu, sound);
    menu->ShovelSelection = shopPanel;

    GameObject* exit = MakeImagePanel("Exit", ui, false);
    exit->AddComponent<game::MediumBanner>()->hideOnDisable = true;
    MakeText("ExitText", exit->transform(), "Do you really want to quit?");
    MakeClickButton("OnPress_ExitYes", exit->transform(), sound, menu, "OnPress_ExitYes");
    MakeClickButton("OnPress_ExitNo", exit->transform(), sound, menu, "OnPress_ExitNo");
    menu->Exit = exit;

    GameObject* loading = MakeImagePanel("Loading", ui, false);
    MakeText("LoadingText", loading->transform(), "Loading...");
    menu->Loading = loading;
}

}  // namespace scenes
