// The album pager: a horizontal scroll view that glides to one page at a time, with page
// pointers, next and previous buttons and a page counter; it tells the album builder of every
// page change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class ScrollSlider : public platform::Behaviour {
    PLATFORM_COMPONENT(ScrollSlider)

    /// Lay the pages side by side, and the page pointers out.
    platform::Ref<platform::GridLayoutGroup> groupsGridLayout;
    platform::Ref<platform::GridLayoutGroup> pointersGridLayout;
    /// The scrolled content that holds the pages.
    platform::Ref<platform::RectTransform> scrollContent;
    /// The pager's own scroll view and rectangle, found when it starts.
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::RectTransform> rectTransform;
    /// Page buttons, made non-interactable at the ends.
    platform::Ref<platform::Transform> nextButton;
    platform::Ref<platform::Transform> previousButton;
    /// Page counter "current/count"; optional.
    platform::Ref<platform::Text> currentGroupText;
    /// Images of the current and of the other page pointers.
    std::shared_ptr<platform::Sprite> pointerEnabled;
    std::shared_ptr<platform::Sprite> pointerDisabled;
    /// Glide speed to a page.
    float lerpSpeed = 8;
    /// Page size and gap relative to the pager's rectangle.
    float groupWidthRatio = 1, groupHeightRatio = 1, groupSpacingRatio = 0.3f;
    /// Pointer size and gap relative to the pointer grid's rectangle.
    float pointersWidthRatio = 0.036f, pointersHeightRatio = 1, pointersSpacingRatio = 0.002f;
    /// Next on the last page goes to the first, previous on the first to the last.
    bool loop = true;
    /// The object told of page changes, and the operation called on it.
    platform::Ref<platform::Transform> callBackHolder;
    std::string changeGroupCallBack = "OnChangeGroup";
    /// The pages (tag "Group") and pointers (tag "Pointer"), sorted by name when it starts.
    std::vector<platform::Ref<platform::GameObject>> groups;
    std::vector<platform::Ref<platform::GameObject>> pointers;
    int currentGroupIndex = 0;
    /// Gliding towards the current page.
    bool isLerping = false;
    float tempLerpSpeed = 0;
    /// The content position being glided, and the one that shows the current page.
    platform::Vector3 tempAnchoredPostion;
    platform::Vector3 groupAnchoredPosition;
    /// The main camera's aspect ratio at the last layout.
    float initialAspectRatio = 0;
    /// Where it starts among the scene's components: after the album builder, which makes the
    /// pages it looks for.
    int executionOrder = 0;

    int ExecutionOrder() const override { return executionOrder; }
    /// Finds the pages and pointers, lays them out and jumps to the current page.
    void Start() override;
    /// Lays out again after an aspect change, glides, and takes the arrow keys.
    void Update() override;

    void NextGroup();
    void PreviousGroup();
    /// Drag events of the scroll view: a drag moves the content freely; its end goes to the
    /// next or previous page on a fast swipe, else to the page nearest the pager's centre.
    void OnDragBegin();
    void OnDragEnd();
    /// Buttons, counter, pointer and glide target for the current page; tells callBackHolder.
    void GoToCurrentGroup();
    void EnableCurrentPointer();
    void DisableCurrentPointer();
    void EnableLerping();
    void DisableLerping();
    /// One glide step towards the current page; it settles within 5 pixels.
    void SnapToGroup();
    void CalculateGridLayoutsValues();
    /// Only the pages next to `groupIndex` and that page itself keep their tiles shown.
    void DisableFarGroups(int groupIndex);

  private:
    /// A rectangle's pivot in the pager's own space.
    platform::Vector2 InPager(const platform::RectTransform* rt) const;
    void MarkPointer(float alpha, const std::shared_ptr<platform::Sprite>& sprite);
    int count() const { return static_cast<int>(groups.size()); }
};

}  // namespace game
