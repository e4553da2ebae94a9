// The album builder: pages of tiles, one thumbnail per picture of the book, with a pointer per
// page; it keeps the current page as the book's current picture.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class TableShape;

class ShapesTable : public platform::Behaviour {
    PLATFORM_COMPONENT(ShapesTable)

    /// The tiles of this album visit, in picture order.
    static std::vector<platform::Ref<TableShape>> shapes;
    /// One page pointer per page.
    bool createGroupsPointers = true;
    /// Keep the current page as the current picture, and start on it.
    bool saveLastSelectedGroup = true;
    /// Parent of the pages (the pager's content) and of the pointers.
    platform::Ref<platform::Transform> groupsParent;
    platform::Ref<platform::Transform> pointersParent;
    /// Templates: a tile (a button with TableShape, a child "Content" and the lock), a page
    /// (a grid and Group) and a pointer.
    platform::Ref<platform::GameObject> shapeTemplate;
    platform::Ref<platform::GameObject> shapesGroupTemplate;
    platform::Ref<platform::GameObject> pointerTemplate;
    int shapesPerGroup = 12;
    int columnsPerGroup = 3;
    /// Thumbnail scale per unit of screen aspect ratio.
    float contentScaleRatio = 0.5f;
    /// Leave the pages' grid layout on.
    bool EnableGroupGridLayout = true;
    /// A highlight that follows lastShape.
    platform::Ref<platform::Transform> shapeBright;
    platform::Ref<platform::Transform> lastShape;

    /// Builds the album, then puts the pager on the current picture's page.
    void Start() override;
    /// Moves the highlight to lastShape.
    void Update() override;
    /// Pages and tiles from the kept picture list; nothing without it.
    void CreateShapes();
    /// The pager's page change: the page becomes the current picture.
    void OnChangeGroup(int currentGroup);

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();

  private:
    int PerGroup() const;
};

}  // namespace game
