// Position, rotation and scale of a game object, and its place in the hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/math.hpp"

namespace platform {

enum class Space { World, Self };

/// Every object's pose and its place in the hierarchy; an object's first component, which
/// cannot be destroyed on its own.
class Transform : public Component {
  public:
    const char* className() const override { return "Transform"; }
    void ListFields(FieldList& out) const override;

    // World pose; setting it keeps the parent where it is.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, assuming no skew.
    Vector3 lossyScale() const;

    // Pose relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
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

  private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace platform
