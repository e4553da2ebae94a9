#include "shell/main_menu_handler.hpp"

namespace game {

using namespace platform;

Ref<MainMenuHandler> MainMenuHandler::Instance;
bool MainMenuHandler::gameplayback = false;
bool MainMenuHandler::pianoFromMainMenu = false;

void MainMenuHandler::ResetStatics() {
    Instance = nullptr;
    gameplayback = false;
    pianoFromMainMenu = false;
}

namespace {
const bool registered = RegisterStaticReset(&MainMenuHandler::ResetStatics);
}  // namespace

const MethodTable& MainMenuHandler::Methods() {
    static const MethodTable table("MainMenuHandler", &Behaviour::Methods(), {});
    return table;
}

}  // namespace game
