// Position, rotation and scale of a game object, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/math.hpp"

namespace platform {

enum class Space { World, Self };

class Transform;

/// Hears when a transform's world pose goes stale (its own pose or a parent's was set) and when
/// its object changes parent or layer. It is told once per stale spell: reading the pose
/// (position(), rotation() or lossyScale()) makes it fresh again, and the next change tells
/// it anew; structural changes are told every time. The physics module listens to the
/// transforms of its colliders and bodies.
class TransformListener {
  public:
    /// `tag` is the value given with the listener; `structural` is set for a new parent
    /// (of the object or one above it) or a new layer, else the pose changed.
    virtual void TransformChanged(Transform& t, uint32_t tag, bool structural) = 0;

  protected:
    ~TransformListener() = default;
};

/// Every object's pose and its place in the hierarchy; an object's first component, which
/// cannot be destroyed on its own. The world pose is cached: setting a pose marks the object
/// and everything under it stale, and reading one computes it once from the parent's.
class Transform : public Component {
  public:
    const char* className() const override { return "Transform"; }
    void ListFields(FieldList& out) const override;

    // World pose; setting it keeps the parent where it is.
    Vector3 position() const {
        if (stale_) Refresh();
        return worldPosition_;
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        if (stale_) Refresh();
        return worldRotation_;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, assuming no skew.
    Vector3 lossyScale() const {
        if (stale_) Refresh();
        return worldScale_;
    }

    // Pose relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        PoseChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        PoseChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        PoseChanged();
    }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward axis is `f`.
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    /// Moves by `delta` along the object's own axes (Self) or the world's.
    void Translate(Vector3 delta, Space space = Space::Self);
    /// Rotates by Euler angles about the object's own axes (Self) or the world axes.
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns forward towards `target`, up as close to `worldUp` as it can; no turn when the
    /// target is where the object is.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target) { LookAt(target->position()); }

    /// A point, direction or vector of the object's own space in world space, and back
    /// (vectors scale, directions do not; a zero scale maps back to zero).
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; keeps the world pose unless `worldPositionStays` is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// The topmost parent, or this one.
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Raises std::out_of_range outside 0..childCount-1.
    Transform* GetChild(int index) const;
    /// Child by name; "a/b" walks down the hierarchy. Null when absent.
    Transform* Find(std::string_view path) const;
    /// Place among the parent's children (0 for a root); setting it clamps to the range.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// True for `other` itself and for any object under it.
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Makes every child a root, keeping its world pose.
    void DetachChildren();

    /// Sets the one listener of this transform (null to stop); `tag` is handed back to it.
    void SetListener(TransformListener* listener, uint32_t tag = 0) {
        listener_ = listener;
        listenerTag_ = tag;
    }
    TransformListener* listener() const { return listener_; }
    uint32_t listenerTag() const { return listenerTag_; }

  private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);
    void PoseChanged() {
        if (!stale_) MarkStale();
    }
    /// Marks this transform and every fresh one under it stale, telling their listeners.
    void MarkStale();
    /// Marks the whole subtree stale and tells every listener in it of a structural change.
    void StructureChanged();
    /// Tells this transform's listener that its object's layer changed.
    void LayerChanged() {
        if (listener_) listener_->TransformChanged(*this, listenerTag_, true);
    }
    void Refresh() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The cached world pose; while stale, so is every transform under this one.
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool stale_ = true;
    TransformListener* listener_ = nullptr;
    uint32_t listenerTag_ = 0;
};

}  // namespace platform
