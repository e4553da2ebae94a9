// A small colouring screen for the tests: a few pictures of box and circle parts, a line, a
// fill, a stamp and a hand tool, the history buttons and the kept managers, with helpers that
// drive the pointer.
#pragma once

#include <string>
#include <vector>

#include "colouring/area.hpp"
#include "colouring/drawing_contents.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/history.hpp"
#include "colouring/line.hpp"
#include "colouring/shape_part.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/thickness_size.hpp"
#include "colouring/tool.hpp"
#include "colouring/tool_content.hpp"
#include "colouring/ui_events.hpp"
#include "support/test_world.hpp"

namespace colouring_test {

/// What the fixture scene holds; the defaults make a usable screen.
struct ScreenSpec {
    int pictures = 3;
    /// Palette colours of the line and fill tools, by entry name.
    std::vector<std::pair<std::string, platform::Color>> colours = {
        {"Red", {1, 0, 0, 1}},    {"Green", {0, 1, 0, 1}},        {"Blue", {0, 0, 1, 1}},
        {"Yellow", {1, 1, 0, 1}}, {"Purple", {0.5f, 0, 0.5f, 1}}, {"White", {1, 1, 1, 1}},
    };
    int stamps = 3;
    bool roundedEdges = true;
    bool drips = false;
    bool withHistoryButtons = true;
    bool withToolContentsParent = true;
};

/// Parts of every fixture picture: "A" a box left of the middle, "B" a box to the right, "C" a
/// circle above; each starts white at drawing order 0, except "C" at 5. The world centre of one,
/// as the picture is shown.
platform::Vector3 PartCentre(const std::string& part);

/// Templates, under `held`, of the book's kept objects: the picture manager with
/// `pictureCount` pictures named "Pic1" ..., the picture canvas, the drawing canvas and the
/// sounds, in the order a SingletonManager makes them.
std::vector<platform::Ref<platform::GameObject>> KeptTemplates(int pictureCount,
                                                               platform::Transform* held);

/// Builds the screen as scene data (templates, managers, cameras, tools, buttons, controller).
void BuildScreen(platform::Scene& scene, const ScreenSpec& spec);

/// A test world with the screen loaded, and the pointer under the test's control.
class ColouringScreen {
  public:
    explicit ColouringScreen(ScreenSpec spec = {}, bool desktop = false, uint64_t seed = 1);

    testing_support::TestWorld w;
    ScreenSpec spec;

    game::GameManager* gm() const;
    game::Tool* tool(const std::string& name) const;
    /// The current picture's container and history.
    game::DrawingContents* contents() const;
    game::History* history() const;
    game::ShapePart* part(const std::string& name, int picture = -1) const;
    platform::Button* button(const std::string& name) const;

    /// Switches tools the way the tool buttons do.
    void UseTool(const std::string& name);
    /// Selects a palette entry of the current tool by name, as its button does.
    void Pick(const std::string& entry);

    /// Screen pixels of a world point.
    platform::Vector2 ScreenOf(platform::Vector3 world) const;
    /// One frame with the first touch (and the mouse) at the world point in `phase`; drawing
    /// input is switched on first, as the drawing area's press does.
    void Touch(platform::Vector3 world, platform::TouchPhase phase);
    /// A press and release at a world point (two frames).
    void Tap(platform::Vector3 world);
    /// A drag through the world points, one frame per point, then a release at the last.
    void Drag(const std::vector<platform::Vector3>& points);
    /// One frame with no touch.
    void Idle(int frames = 1);
};

}  // namespace colouring_test
