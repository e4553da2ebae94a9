// The drawing state of one picture: its strokes and stamps (child objects), the colour and
// drawing order of each of its parts, and the two drawing-order counters.
#pragma once

#include <map>
#include <string>

#include "platform/platform.hpp"

namespace game {

/// A part's colour: a plain colour, or after a fill the gradient of the palette entry that
/// filled it, read when the colour is asked for.
struct ColourRecord {
    /// The colour when there is no gradient.
    platform::Color plain = platform::Color::white();
    /// The filling entry's gradient, shared with the entry; null for a plain colour.
    platform::GradientRef gradient;

    /// A record of the plain colour `c`.
    static ColourRecord Plain(platform::Color c) { return {c, nullptr}; }
    /// A record that reads its colour from `g`.
    static ColourRecord Of(platform::GradientRef g) {
        return {platform::Color::white(), std::move(g)};
    }
    /// The record came from a fill.
    bool isGradient() const { return static_cast<bool>(gradient); }
    /// The plain colour, or the colour of the gradient's key 0 now.
    platform::Color color() const;
};

class DrawingContents : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(DrawingContents)

    /// Per part object name: the part's colour record.
    std::map<std::string, ColourRecord> shapePartsColors;
    /// Per part object name: the part's drawing order.
    std::map<std::string, int> shapePartsSortingOrder;
    /// Drawing order of the newest stroke or stamp.
    int currentSortingOrder = 0;
    /// Drawing order given to the last filled part.
    int lastPartSortingOrder = 0;

    /// The first time the container is shown its stroke order starts again from 0.
    void Start() override;
    /// currentSortingOrder += 1, then above lastPartSortingOrder; returns the new order.
    int Lift();
};

}  // namespace game
