// The mother of the level: each frame she looks and listens for the child, chases him while she
// sees him and for a while after, walks to where he was last seen or heard or where a noise was
// made, opens the doors in front of her, and otherwise patrols her waypoints, announcing the
// rooms she heads for. She catches the child she reaches, and searches the hiding place she saw
// him enter.
#pragma once

#include <vector>

#include "platform/platform.hpp"
#include "platform/render/level_map.hpp"

namespace game {

class HidePlace;
class IKControl;
class PlayerController;

class Enemy : public platform::Behaviour, public platform::ViewConeSource {
    PLATFORM_COMPONENT(Enemy)

    // ---- Scene values and state, in declaration order ---------------------------------------
    /// The child.
    platform::Ref<PlayerController> player;
    /// Origin and facing of the field of view and of the door ray.
    platform::Ref<platform::Transform> head;
    /// On her object, taken at creation; she cannot run without it.
    platform::Ref<platform::NavMeshAgent> agent;
    /// On her object, taken at creation.
    platform::Ref<platform::Animator> animator;
    /// The layers of the door sides.
    int doorsLayer = 0;
    /// Length of the sight ray, metres.
    float seeDistance = 15;
    /// Accepted angles (x min, y max) between her head's forward and the child, degrees.
    platform::Vector2 enemyFOV{0, 60};
    /// Hearing radius for a standing child, metres; half of it for a crouched one.
    float closeDistance = 5;
    /// How long she keeps following the child after losing sight of him, seconds.
    float lostTime = 5;
    /// Pause at a waypoint or at a last point, seconds.
    float patrolTime = 4;
    /// Agent speed, set at creation, metres per second.
    float walkSpeed = 1.8f;
    /// She sees the child now; the danger music and the child's hiding read it.
    bool seePlayer = false;
    /// She heads for the child's position each frame.
    bool chasePlayer = false;
    /// She lost sight of the child and has not finished searching; no patrol meanwhile.
    bool searchPlayer = false;
    /// 0 free to walk to the last point, 1 pausing there, 2 waiting at a hiding place.
    int searchState = 0;
    /// The hiding place she saw the child enter, or none.
    platform::Ref<HidePlace> playerHidePlace;
    /// Her footsteps; element 0 is never played.
    std::vector<platform::AudioClipRef> footSteps;
    /// Played at the catch and at the strike; tease items play `hitSound` too.
    platform::AudioClipRef catchSound, hitSound;
    /// On her object, taken at creation.
    platform::Ref<platform::AudioSource> AS;
    /// Patrol points: 1 to 5 ordinary, 6 and up rooms (6 Laundry, 7 her room, 8 the living
    /// room); 0 is never a target.
    std::vector<platform::Ref<platform::Transform>> wayPoints;
    /// How long she waits at a hiding place before opening it, seconds.
    float wayPointWaitTime = 3;
    /// The current patrol target, -1 when a new leg is due.
    int wpID = -1;
    /// Turning rate during the catch, degrees per second.
    float playerLookSpeed = 180;
    /// Reach of the catch, metres.
    float catchDistance = 1.5f;
    /// Step of the catch: 0 none, 1 turning to face, 2 struck, 3 found hiding, 4 struck in a
    /// bed.
    int catchPlayerState = 0;
    /// The point to investigate; (0, 0, 0) is no point.
    platform::Vector3 lastSawPoint;
    /// Patrol legs chosen, plus one after each room leg.
    int counter = 0;

    /// After the child's controller, so the grounded flag she reads is the previous frame's.
    static constexpr int kExecutionOrder = 10;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Awake() override;
    void Update() override;
    /// Entering a zone tagged "Outside" only writes a line to the log.
    void OnTriggerEnter(platform::Collider* other) override;
    void ListFields(platform::FieldList& out) const override;
    /// Her field of view, from her head, out to `seeDistance`.
    bool GetViewCone(platform::ViewCone& cone) const override;

    /// A noise at `pos` calls her there (ignored while she sees the child).
    void CallEnemy(platform::Vector3 pos);
    /// Ends the catch after a respawn (called by the game controller); her search and patrol
    /// state carry on.
    void RestartEnemyStats();
    /// The child hid while she saw him: she will search that place (called by the player).
    void SendHidePlace();
    /// The strike lands (an event of her strike clips).
    void PlayAnimationSound();
    /// One random footstep (an event of her walking clip).
    void FootStepPlay();

    /// After `lostTime`, the child's position then becomes the point to investigate.
    platform::Routine WaitLostTime();
    /// After `patrolTime`, the search states reset (1: the pause at a last point, which also
    /// drops any point heard meanwhile; 0: the pause at a waypoint).
    platform::Routine WaitPatrolTime(int state);
    /// After `wayPointWaitTime` at a hiding place, she opens it if the child is still inside.
    platform::Routine WaitOnHidePlace();

  private:
    void Perception();
    void CatchStep();
    void DoorCheck();
    void LastPointWalk();
    void Patrol();
    void HidePlaceSearch();
    void GoTo(platform::Vector3 point);
    void ResetSearchStates();
    void StopWaits();
    bool SightRayReaches() const;
    bool InView() const;
    bool ReachedWithinStop(platform::Vector3 point) const;
    IKControl* Look() const;

    // The pending pause at a waypoint: she stands there for several frames, and one wait is
    // enough.
    platform::Coroutine patrolWait_;
};

}  // namespace game
