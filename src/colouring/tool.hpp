// A drawing tool of the colouring screen: what it does, how its strokes look and which palette
// entries it offers.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

/// What a tool does with the pointer.
enum class ToolFeature { Line = 0, Fill = 1, Stamp = 2, Hand = 3 };

class Tool : public platform::Behaviour {
    PLATFORM_COMPONENT(Tool)

    ToolFeature feature = ToolFeature::Line;
    /// The tool's own image is the cursor; its entries then leave the cursor and the tool
    /// image alone.
    bool useAsCursor = false;
    /// The tool itself is a palette entry.
    bool useAsToolContent = false;
    /// Strokes of this tool drip paint.
    bool createPaintLines = false;
    /// Stroke ends are rounded, and a tap leaves a dot; otherwise a tap leaves nothing.
    bool roundedEdges = true;
    /// The entries show their shadow effect.
    bool enableContentsShadow = true;
    /// Strokes repeat the entry's sprite as their texture.
    bool repeatedTexture = false;
    /// Stroke material when the texture is not repeated.
    platform::MaterialRef drawMaterial;
    /// Stroke width = thickness value × this.
    float lineThicknessFactor = 1;
    platform::LineTextureMode lineTextureMode = platform::LineTextureMode::Stretch;
    /// Cell size and spacing of the entries grid while this tool is current.
    platform::Vector2 sliderContentsCellSize{90, 115};
    platform::Vector2 sliderContentsSpacing{0, 10};
    /// Rotation of the entry objects about the screen axis, degrees.
    float contentRotation = 135;
    /// Rotation of the cursor while one of this tool's entries is the cursor, degrees.
    float cursorRotation = 50;
    /// The palette entries: templates until the screen starts, then the entry objects made
    /// from them. An empty slot is skipped everywhere.
    std::vector<platform::Ref<platform::GameObject>> contents;
    /// Sound of a stamp or a fill of this tool.
    platform::AudioClipRef audioClip;
    /// Kept for the scene's data; has no effect.
    bool showContents = false;

    /// Index of the selected entry, shared by every tool and kept for the run.
    static int selectedContentIndex;

    /// Sets the animation flag "RunScale".
    void EnableSelection();
    /// Clears the animation flag "RunScale".
    void DisableSelection();

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
