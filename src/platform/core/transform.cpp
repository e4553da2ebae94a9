/*
 * Keeps a tree of poses in which the local pose is stored and the world pose is a cache worked out
 * on demand. Setters turn a world value into a local one and mark the subtree stale; the next read
 * calls Refresh, which reads the parent and so refreshes stale ancestors first. Parent changes go
 * through World, which updates both ends of the link and the active state, and then the listeners
 * of the whole subtree are told.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace platform {

void Transform::Refresh() const {
    if (parent_) {
        Vector3 p = parent_->position();
        Quaternion r = parent_->rotation();
        Vector3 s = parent_->lossyScale();
        // With the parent at x = 10, unturned and scaled by 2, a local x of 1 lands at 10 + 2 * 1
        // = 12.
        worldPosition_ = p + r * Vector3::Scale(s, localPosition_);
        worldRotation_ = (r * localRotation_).normalized();
        worldScale_ = Vector3::Scale(s, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

void Transform::MarkStale() {
    // A stale transform has only stale ones under it, so the walk stops where it meets one.
    stale_ = true;
    if (listener_) listener_->TransformChanged(*this, listenerTag_, false);
    for (Transform* c : children_)
        if (!c->stale_) c->MarkStale();
}

// Unlike MarkStale, this walks on through transforms that are already stale, since their listeners
// must hear of a structural change too.
void Transform::StructureChanged() {
    stale_ = true;
    if (listener_) listener_->TransformChanged(*this, listenerTag_, true);
    for (Transform* c : children_)
        c->StructureChanged();
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    PoseChanged();
}

void Transform::SetRotation(Quaternion q) {
    q = q.normalized();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
    PoseChanged();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes Refresh's steps backwards: offset, rotation, then scale. With a parent at x = 10
    // scaled by 2, a world x of 12 gives (12 - 10) / 2 = 1.
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
            s.z != 0 ? local.z / s.z : 0};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return rotation() * Vector3::Scale(lossyScale(), v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = Quaternion::Inverse(rotation()) * v;
    Vector3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
            s.z != 0 ? local.z / s.z : 0};
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this transform on the way up would close a loop, and upward walks such as root would
    // never end.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) {
            Debug::LogError("SetParent would make '" + name() + "' its own ancestor; ignored.");
            return;
        }
    // Read before the link changes, as a stale cache would afterwards be worked out from the new
    // parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    Application::Current().world().Reparent(this, newParent);
    // Leaves the cache stale, so the setters below do not tell the listener again unless something
    // reads the pose in between.
    StructureChanged();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        // Divides out the new parent's scale: a world scale of 6 under a parent scaled by 2
        // becomes a local 3. On an axis where the parent's scale is 0, the world value is stored
        // as the local one.
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        SetLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                       ps.z != 0 ? s.z / ps.z : s.z});
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) +
                                " of '" + name() + "'");
    return children_[static_cast<size_t>(index)];
}

// Takes the first match at each level and never goes back: if two children are named "a" and only
// the second holds "b", "a/b" gives null. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the top index is one less than the child count: with three
    // children, the 3 that SetAsLastSibling passes becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // A copy, because each SetParent removes its child from children_ during the walk.
    auto kids = children_;
    for (Transform* c : kids)
        c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Transform::ListFields(FieldList& out) const {
    out.Add("position", position());
    out.Add("eulerAngles", eulerAngles());
    out.Add("localScale", localScale());
    out.Add("parent", parent_ ? static_cast<const Object*>(parent_->gameObject()) : nullptr);
}

}  // namespace platform
