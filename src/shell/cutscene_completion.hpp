// Runs a cutscene scene: the start button plays the timeline, timeline signals chain to the next
// timeline or scene, and the finish (played or skipped through a rewarded video) shows the
// loading overlay and loads the play scene of the stored mode 2 s later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class CutsceneCompletion : public platform::Behaviour {
    PLATFORM_COMPONENT(CutsceneCompletion)

    /// The loading overlay.
    platform::Ref<platform::GameObject> Loading;
    /// The object of the next timeline in this scene.
    platform::Ref<platform::GameObject> nextCutsceneObj;
    /// The next timeline in this scene.
    platform::Ref<platform::TimelinePlayer> nextCutscene;
    /// The start button.
    platform::Ref<platform::GameObject> StartBtn;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;

    /// Finds the ad manager.
    void Awake() override;
    /// Keeps the screen awake.
    void Start() override;

    /// Start button: hides itself and plays the timeline on this object.
    void OnPress_Start();
    /// Timeline signal: shows and plays the next timeline, hides this object.
    void Cutscene1Complete();
    /// Timeline signal: "Cutscene" for the school escape, "Tease" for the tease mode.
    void LoadScene1();
    /// Loads "Cutscene".
    void SceneLoad1();
    /// Skip button: a rewarded video whose reward finishes the cutscene.
    void On_SkipCutscene();
    /// Timeline signal and skip reward: overlay, optional interstitial, play scene 2 s later.
    /// Runs once; it stops this scene's timelines, and the signals and the skip do nothing
    /// from then on.
    void CutsceneComplete();
    /// "School Env" for the school escape, "Tease" for the tease mode.
    void SceneLoad();

    /// The stored mode as the cutscenes use it: 2 is tease, anything else the school escape.
    static int StoredMode();

  private:
    bool finishing_ = false;
};

}  // namespace game
