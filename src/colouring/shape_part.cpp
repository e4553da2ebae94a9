/*
 * Gives a picture part its stored colour and drawing order when it starts, then fades the sprite
 * towards targetColor frame by frame. Start looks both up under the part's object name, in the
 * drawing state that Area returns for the current picture. Later colour changes only need to set
 * targetColor, and Update does the rest.
 */
#include "colouring/shape_part.hpp"

#include "colouring/area.hpp"
#include "colouring/drawing_contents.hpp"
#include "colouring/shapes_manager.hpp"

namespace game {

using namespace platform;

float ShapePart::colorLerpSpeed = 7;

namespace {
const bool registered = RegisterStaticReset(&ShapePart::ResetStatics);
}

const MethodTable& ShapePart::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {
            {"ApplyInitialSortingOrder", &ShapePart::ApplyInitialSortingOrder},
            {"ApplyInitialColor", &ShapePart::ApplyInitialColor},
        });
    return t;
}

void ShapePart::ResetStatics() {
    colorLerpSpeed = 7;
}

void ShapePart::Initialize() {
    // A second run would read the order after Start has put the stored one on the sprite, and the
    // designed order would be lost.
    if (initialized_) return;
    initialized_ = true;
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    if (spriteRenderer) initialSortingOrder = spriteRenderer->sortingOrder;
}

void ShapePart::Start() {
    Initialize();
    int current = ShapesManager::instance ? ShapesManager::instance->lastSelectedShape : -1;
    DrawingContents* contents = Area::At(current);
    if (!contents) {
        Debug::Log("No drawing state for the part " + name());
        return;
    }
    auto colour = contents->shapePartsColors.find(name());
    if (colour == contents->shapePartsColors.end()) {
        // Left as it is: the part keeps the colour it shows.
        Debug::Log("The part " + name() + " has no colour entry");
        // targetColor begins as white, so without this Update would fade the part to white.
        if (spriteRenderer) targetColor = spriteRenderer->color;
    } else {
        targetColor = colour->second.color();
        // Set at once, so a stored colour shows without a fade.
        if (spriteRenderer) spriteRenderer->color = targetColor;
    }
    auto order = contents->shapePartsSortingOrder.find(name());
    if (order != contents->shapePartsSortingOrder.end() && spriteRenderer)
        spriteRenderer->sortingOrder = order->second;
}

void ShapePart::Update() {
    SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite || sprite->color == targetColor) return;
    // Each step covers a share of what is left: at speed 7 and a frame of 0.02 s that is 0.14, so
    // the fade slows as it nears its target.
    sprite->color =
        Color::Lerp(sprite->color, targetColor, colorLerpSpeed * Time::smoothDeltaTime());
}

void ShapePart::ApplyInitialSortingOrder() {
    if (spriteRenderer) spriteRenderer->sortingOrder = initialSortingOrder;
}

}  // namespace game
