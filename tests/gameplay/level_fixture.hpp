// A level of the game's own layout, opened in a fresh run, with handles on its controller and
// player and small helpers to drive the touch controls.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/enemy.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/player_controller.hpp"
#include "scenes/level.hpp"
#include "support/test_world.hpp"

namespace gameplay_tests {

class LevelTest : public ::testing::Test {
  protected:
    /// Opens the level (escape mode unless `tease`); `extra` adds objects to its scene.
    void OpenLevel(bool tease = false, std::function<void()> extra = {}) {
        if (!built_) {
            w.UseGameBuild();
            built_ = true;
        }
        // A fixture's builder is kept under its name, so each set of extras gets its own.
        std::string name = tease ? "Level Tease" : "Level";
        if (extra) name += " " + std::to_string(++extras_);
        w.LoadFixture(
            [tease, extra](platform::Scene&) {
                scenes::BuildLevel(tease);
                if (extra) extra();
            },
            name);
        Refresh();
    }
    /// Plays the game's build from the splash until the kept ad manager runs (first call), then
    /// opens the level by its scene name, as the game does.
    void OpenLevelWithAds(bool tease = false) {
        if (!built_) {
            w.StartWithAds();
            built_ = true;
        }
        w.Open(tease ? "Tease" : "School Env");
        Refresh();
    }
    /// Re-reads the handles after a reload.
    void Refresh() {
        gc = game::GameControll::instance;
        ASSERT_TRUE(gc);
        pc = gc->player;
        enemy = gc->enemy;
    }
    /// Stops the mother's own steps (her look, patrol and catch), for tests about the child or
    /// the controller that would otherwise have her find him; respawns still move her.
    void SetMotherAside() { enemy->SetEnabled(false); }
    platform::GameObject* Find(const std::string& name) { return testing_support::FindAny(name); }
    bool Active(const std::string& name) {
        platform::GameObject* g = Find(name);
        return g && g->activeInHierarchy();
    }
    platform::InputModule& In() { return platform::InputState(); }
    /// One frame with the touch button down.
    void Press(const std::string& button) {
        In().TapTouchButton(button);
        w.Step();
    }
    /// One frame of look input (axis values).
    void Look(float x, float y) {
        In().PulseTouchAxis("Mouse X", x);
        In().PulseTouchAxis("Mouse Y", y);
        w.Step();
    }
    /// Holds the move axes for `seconds`.
    void Walk(float h, float v, float seconds) {
        In().SetTouchAxis("Horizontal", h);
        In().SetTouchAxis("Vertical", v);
        w.RunFor(seconds);
        In().SetTouchAxis("Horizontal", 0);
        In().SetTouchAxis("Vertical", 0);
    }
    /// Puts the child (standing pivot) with his feet at `feet` and lets a fixed step pass.
    void PlaceFeetAt(platform::Vector3 feet, int frames = 2) {
        pc->transform()->SetPosition(feet + platform::Vector3(0, pc->normalHeight / 2, 0));
        w.Step(frames);
    }
    platform::Vector3 Feet() const {
        return pc->transform()->position() - platform::Vector3(0, pc->normalHeight / 2, 0);
    }

    testing_support::TestWorld w;
    // Handles, so a use after a reload without Refresh reads as absent instead of freed memory.
    platform::Ref<game::GameControll> gc;
    platform::Ref<game::PlayerController> pc;
    platform::Ref<game::Enemy> enemy;

  private:
    bool built_ = false;
    int extras_ = 0;
};

}  // namespace gameplay_tests
