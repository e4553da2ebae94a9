/*
 * Pairs each scene's name with the function that builds it; the two can differ, as "Game" is built
 * by BuildColouringScreen, so lookups must use the string.
 */
#include "scenes/scenes.hpp"

namespace scenes {

std::vector<platform::BuildEntry> GameBuild() {
    return {
        {"Splash", BuildSplash},
        {"MainMenu", BuildMainMenu},
        {"CutsceneRun", BuildCutsceneRun},
        {"Cutscene", BuildCutscene},
        {"School Env", BuildSchoolEnv},
        {"Tease", BuildTease},
        {"Piano Game", BuildPianoGame},
        {"Heli", BuildHeli},
        {"Album", BuildAlbum},
        {"Game", BuildColouringScreen},
        {"LoadScene", BuildLoadScene},
        {kEscapeMenuScene, BuildEscapeMenu},
    };
}

}  // namespace scenes
