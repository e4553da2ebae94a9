// The build's scene list: each named scene and the builder that fills it.
#pragma once

#include <vector>

#include "platform/core/scene.hpp"

namespace scenes {

/// The scenes in build order; the splash scene is index 0.
std::vector<platform::BuildEntry> GameBuild();

void BuildSplash(platform::Scene& scene);
void BuildMainMenu(platform::Scene& scene);
void BuildCutsceneRun(platform::Scene& scene);
void BuildCutscene(platform::Scene& scene);
void BuildSchoolEnv(platform::Scene& scene);
void BuildTease(platform::Scene& scene);
void BuildPianoGame(platform::Scene& scene);
void BuildHeli(platform::Scene& scene);
void BuildAlbum(platform::Scene& scene);
/// "Game": the colouring screen.
void BuildColouringScreen(platform::Scene& scene);
void BuildLoadScene(platform::Scene& scene);
/// The escape gameplay's start menu; nothing in the main flow opens it.
void BuildEscapeMenu(platform::Scene& scene);
inline constexpr const char* kEscapeMenuScene = "Escape Menu";

}  // namespace scenes
