// The navigation-mesh agent: walks its object over the baked mesh towards a destination,
// along the straight path through the polygons Detour found, with the engine's feel: it
// accelerates to its speed, brakes into the end, turns towards where it goes and stops once
// the rest of the path is within its stopping distance.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/math.hpp"
#include "platform/nav/nav_mesh.hpp"

namespace platform {

namespace nav {
struct AgentPath;
}

/// Moves its object over the navigation mesh, after Update and before LateUpdate, in scaled
/// time. Colliders do not stop it; it stands on the ground the mesh was baked from.
class NavMeshAgent : public Behaviour {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;
    const char* className() const override { return "NavMeshAgent"; }
    void ListFields(FieldList& out) const override;
    void OnEnable() override;
    void OnDisable() override;

    /// Top speed in metres per second.
    float speed = 3.5f;
    /// Metres per second squared, speeding up and braking alike.
    float acceleration = 8.0f;
    /// Turning rate in degrees per second.
    float angularSpeed = 120.0f;
    /// It stops once the rest of its path is this short.
    float stoppingDistance = 0.0f;
    /// Turns its object towards its motion.
    bool updateRotation = true;
    /// The polygons it may walk on.
    int areaMask = NavMesh::AllAreas;

    /// Heads for the mesh point nearest to `target`; the path to it is planned again only
    /// when that point moves to another polygon or away from where the path was planned to.
    /// False (with an error line) when the agent is not on the mesh, and false when the
    /// target is too far from it.
    bool SetDestination(Vector3 target);
    /// Where it is heading: the mesh point of the last destination set.
    Vector3 destination() const;
    /// Its velocity over the ground in the last frame it moved (zero while still, stopped or
    /// disabled); climbing a step adds no vertical speed.
    Vector3 velocity() const;
    /// Length of the rest of its path (0 with none).
    float remainingDistance() const;
    /// Paths are planned at once, so none is ever waiting.
    bool pathPending() const { return false; }
    /// A path is set and its end not yet reached.
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    /// Stopped agents keep their path but do not move.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    /// Standing on the mesh.
    bool isOnNavMesh() const;
    /// Moves to the mesh point nearest to `position` and plans the path to its destination
    /// from there. False when `position` is too far from the mesh.
    bool Warp(Vector3 position);
    /// Ends its path where it is; the agent stands.
    void ResetPath();
    /// The corners of the rest of its path, from where it is to the end (for maps and tests).
    std::vector<Vector3> pathCorners() const;
    /// How many paths it planned, for checking that a destination set every frame re-plans
    /// only when it must.
    int pathsPlanned() const;

  private:
    friend class NavigationModule;
    /// One step of `dt` scaled seconds along its path.
    void Move(float dt);
    /// Puts it on the mesh at the point nearest to `position`; false when too far.
    bool Place(Vector3 position);
    void Replan();
    void WriteTransform();
    void Turn(Vector3 direction, float dt);

    std::unique_ptr<nav::AgentPath> path_;
    bool isStopped_ = false;
};

}  // namespace platform
