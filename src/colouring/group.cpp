/*
 * Copies a template into an album page, then names, sizes and indexes the copy.
 */
#include "colouring/group.hpp"

#include "colouring/common_util.hpp"
#include "colouring/rect_helpers.hpp"

namespace game {

using namespace platform;

GameObject* Group::CreateGroup(const GameObject* groupTemplate, Transform* groupsParent,
                               int groupIndex, int columnsPerGroup) {
    GameObject* page = Instantiate(groupTemplate, Vector3::zero(), Quaternion::identity());
    if (!page) return nullptr;
    page->transform()->SetParent(groupsParent, true);
    // Index 0 gives "Group-01", while the Index field keeps 0.
    page->SetName("Group-" + CommonUtil::IntToString(groupIndex + 1));
    FillParent(page);
    page->GetOrAddComponent<Group>()->Index = groupIndex;
    // A page without a grid is still returned, just without the column setting.
    if (GridLayoutGroup* grid = page->GetComponent<GridLayoutGroup>()) {
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = columnsPerGroup;
    }
    return page;
}

}  // namespace game
