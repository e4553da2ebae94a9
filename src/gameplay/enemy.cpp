/*
 * Steers the mother by re-evaluating her state each frame: Perception decides whether she sees the
 * child, and the later steps catch him, open doors, walk to a noise, patrol or search a hiding
 * place. The steps communicate through shared fields such as seePlayer, lastSawPoint, searchState,
 * wpID and catchPlayerState. Timed pauses are coroutines that change those fields later, and
 * StopWaits cancels them together. Perception runs first because the other steps rely on this
 * frame's seePlayer.
 */
#include "gameplay/enemy.hpp"

#include <algorithm>
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/hide_place.hpp"
#include "gameplay/ik_control.hpp"
#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

namespace {
// Mesh points are looked for this far from a heard, called or lost point, and from a point
// about to be walked to.
constexpr float kHeardPointReach = 1.0f;
constexpr float kWalkPointReach = 1.5f;
// Within this distance of the point she investigates she stops and looks around.
constexpr float kLastPointReach = 2.0f;
constexpr float kDoorReach = 1.0f;
// The catch's turn completes within this angle of the camera's target.
constexpr float kFacingDone = 4.0f;
// The agent comes to rest at its stopping distance to within a tenth of a millimetre; a
// millimetre more still counts as arrived, so rounding never leaves her waiting to arrive.
constexpr float kArrivalSlack = 1e-3f;
// The angle of view is computed in floating point: a child placed exactly at a bound counts as
// inside it.
constexpr float kViewBoundSlack = 1e-3f;
// Ordinary legs go to points 1 to 5; room legs to 6 and up.
constexpr int kLastOrdinaryPoint = 5;
constexpr int kFirstRoomPoint = 6;
constexpr int kRoomLegEvery = 5;

// An exact comparison is enough, because a cleared point is written as Vector3::zero().
bool IsNoPoint(Vector3 p) {
    return p.x == 0 && p.y == 0 && p.z == 0;
}

// The nearest mesh point within `reach`, or the point itself when there is none.
Vector3 OnMesh(Vector3 p, float reach) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, reach, NavMesh::AllAreas) ? hit.position : p;
}

// Dropping the height keeps turns about the vertical axis, so nobody tilts when the two stand at
// different heights.
Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

bool IsZero(Vector3 v) {
    return v.sqrMagnitude() == 0.0f;
}

// The look rotation of `dir`, or `keep` for a zero vector (whose look rotation would be the
// identity and turn her to face north).
Quaternion LookOr(Vector3 dir, Quaternion keep) {
    return IsZero(dir) ? keep : Quaternion::LookRotation(dir);
}

// Null for a room without a line, such as 9; the caller then shows nothing.
const char* Announcement(int room) {
    switch (room) {
        case 6:
            return "Mom is going to the Laundry!";
        case 7:
            return "Mom is going to her Room!";
        case 8:
            return "Mom is going to the Living Room!";
        default:
            return nullptr;
    }
}
}  // namespace

const MethodTable& Enemy::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"RestartEnemyStats", &Enemy::RestartEnemyStats},
                                       {"SendHidePlace", &Enemy::SendHidePlace},
                                       {"PlayAnimationSound", &Enemy::PlayAnimationSound},
                                       {"FootStepPlay", &Enemy::FootStepPlay},
                                   });
    return table;
}

void Enemy::Awake() {
    AS = GetComponent<AudioSource>();
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    if (!agent) {
        Debug::LogWarning("Enemy on '" + name() + "' has no NavMeshAgent; she stays still.");
        // Update uses the agent without a check, so the component must not run without one.
        SetEnabled(false);
        return;
    }
    agent->speed = walkSpeed;
    // -1 means no leg is under way, which makes Patrol choose one.
    wpID = -1;
    counter = 0;
    lastSawPoint = Vector3::zero();
}

void Enemy::Update() {
    Perception();
    CatchStep();
    DoorCheck();
    LastPointWalk();
    Patrol();
    HidePlaceSearch();
    // With the agent off, during a catch or a wait at a hiding place, the animation gets speed 0.
    animator->SetFloat("Magnitude", agent->enabled() ? agent->velocity().magnitude() : 0.0f);
}

// ---- Moving ---------------------------------------------------------------------------------

void Enemy::GoTo(Vector3 point) {
    // While the agent is off, requests from the other steps are dropped here, so they need no
    // check of their own.
    if (!agent->enabled()) return;
    animator->SetBool("Patrol", false);
    agent->SetDestination(point);
}

// Leaves lastSawPoint and the see and chase flags alone. With wpID at -1 and searchPlayer off,
// Patrol is free to start a new leg.
void Enemy::ResetSearchStates() {
    searchState = 0;
    wpID = -1;
    searchPlayer = false;
    animator->SetBool("Patrol", false);
}

void Enemy::StopWaits() {
    StopAllCoroutines();
    // The handle is emptied too, so Patrol can start a fresh pause on its next arrival.
    patrolWait_ = {};
}

bool Enemy::ReachedWithinStop(Vector3 point) const {
    return Vector3::Distance(transform()->position(), point) <=
           agent->stoppingDistance + kArrivalSlack;
}

// ---- Perception -----------------------------------------------------------------------------

bool Enemy::SightRayReaches() const {
    Vector3 from = transform()->position();
    Vector3 to = player->transform()->position() - from;
    // At the very same position there is no direction to cast in, so this counts as not reached.
    if (IsZero(to)) return false;
    RaycastHit hit;
    if (!Physics::Raycast(from, to.normalized(), hit, seeDistance)) return false;
    // The first thing hit must be the child's own object: a wall in between blocks hearing as well
    // as sight.
    return hit.collider->gameObject() == player->gameObject();
}

bool Enemy::InView() const {
    Vector3 toChild = player->transform()->position() - head->position();
    float angle = Vector3::Angle(head->forward(), toChild);
    // The angle has no sign: with bounds 0 and 60, a child 45 degrees to the left or right is in
    // view and one at 70 is not.
    return angle >= enemyFOV.x - kViewBoundSlack && angle <= enemyFOV.y + kViewBoundSlack;
}

void Enemy::Perception() {
    PlayerController& child = *player;
    // One ray serves hearing and sight: nothing between the two moves anything.
    bool rayReaches = SightRayReaches();
    bool hidden = child.hidePlace.get() != nullptr;
    if (!seePlayer) {
        // Crouching halves the hearing radius: a closeDistance of 6 becomes 3.
        float radius = child.crouch ? closeDistance * 0.5f : closeDistance;
        float distance = Vector3::Distance(transform()->position(), child.transform()->position());
        if (distance <= radius && !hidden && child.playerMoving && rayReaches)
            lastSawPoint = OnMesh(child.transform()->position(), kHeardPointReach);
    }
    if (rayReaches && !hidden && InView()) {
        seePlayer = true;
        chasePlayer = true;
        ResetSearchStates();
        // Also ends a WaitLostTime from an earlier loss, which would otherwise switch chasePlayer
        // off while she sees him again.
        StopWaits();
    } else if (seePlayer) {
        // Clearing the flag makes this branch run only in the frame sight is lost, so one loss
        // starts one wait. chasePlayer stays on, and she keeps following him unseen until the wait
        // ends.
        seePlayer = false;
        searchPlayer = true;
        StartCoroutine(WaitLostTime());
    }
    if (seePlayer || chasePlayer) GoTo(child.transform()->position());
}

Routine Enemy::WaitLostTime() {
    co_await WaitForSeconds(lostTime);
    // Takes the child's position after the wait, not where he vanished: with a lostTime of 3 she
    // goes on to where he is 3 seconds later.
    lastSawPoint = OnMesh(player->transform()->position(), kHeardPointReach);
    chasePlayer = false;
}

void Enemy::CallEnemy(Vector3 pos) {
    // (0, 0, 0) stands for no point, so a noise there is no call.
    if (seePlayer || IsNoPoint(pos)) return;
    lastSawPoint = OnMesh(pos, kHeardPointReach);
    // LastPointWalk acts only in state 0, so a call that comes while she looks around has to reset
    // it.
    searchState = 0;
}

// ---- Catch ----------------------------------------------------------------------------------

void Enemy::CatchStep() {
    // catchPlayerState steps: 0 free, 1 turning the two to face each other, 2 hit started, 3 wait
    // at a hiding place over, 4 hit at a bed started. The usual path is 0, 1, 2; from a hiding
    // place it goes from 3 to 4 for a bed, to 1 for other types, or to 0 when the child has left.
    // States 2 and 4 have no block here and last until RestartEnemyStats.
    PlayerController& child = *player;
    Transform* self = transform();
    if (catchPlayerState == 0 && seePlayer) {
        // Seeing him ended a wait at a hiding place that had switched her agent off.
        if (!agent->enabled()) agent->SetEnabled(true);
        if (child.canBeCatchen &&
            Vector3::Distance(self->position(), child.transform()->position()) <= catchDistance) {
            AudioSource::PlayClipAtPoint(catchSound, self->position());
            child.CatchPlayer(1);
            catchPlayerState = 1;
            // With the agent off she stops walking, and the turn below controls her rotation
            // alone.
            agent->SetEnabled(false);
        }
    }
    // A separate test, not an else, so the turn begins in the same frame as the catch.
    if (catchPlayerState == 1) {
        Transform* camera = child.cameraTransform.get();
        Transform* body = child.transform();
        // Degrees for this frame: a playerLookSpeed of 90 at 0.02 s gives 1.8, so the turn takes
        // equally long at any frame rate.
        float step = playerLookSpeed * Time::deltaTime();
        Quaternion target = LookOr(head->position() - camera->position(), camera->rotation());
        camera->SetRotation(Quaternion::RotateTowards(camera->rotation(), target, step));
        // Points from her to the child; she looks along it and he looks along its opposite.
        Vector3 v = Flat(body->position() - self->position());
        self->SetRotation(
            Quaternion::RotateTowards(self->rotation(), LookOr(v, self->rotation()), step));
        body->SetRotation(
            Quaternion::RotateTowards(body->rotation(), LookOr(-v, body->rotation()), step));
        // The camera's angle alone ends the turn. The remaining degrees of all three are then
        // closed at once, so the hit starts with them face to face.
        if (Quaternion::Angle(camera->rotation(), target) <= kFacingDone) {
            self->SetRotation(LookOr(v, self->rotation()));
            body->SetRotation(LookOr(-v, body->rotation()));
            camera->SetRotation(LookOr(head->position() - camera->position(), camera->rotation()));
            animator->SetInteger("HitID", 0);
            animator->SetTrigger("HitPlayer");
            catchPlayerState = 2;
            child.CatchPlayer(2);
        }
    }
    if (catchPlayerState == 3) {
        StopWaits();
        HidePlace* place = playerHidePlace.get();
        // Checked again because the child may have slipped out between the end of the wait and
        // this frame.
        if (place && child.hidePlace.get() == place) {
            if (place->hidePlaceType == HidePlace::HidePlaceType::bed) {
                if (IKControl* ik = Look()) ik->ikActive = true;
                // She is placed directly on the spot, so the hit animation lines up with the bed.
                self->SetPositionAndRotation(place->enemyPosition->position(),
                                             place->enemyPosition->rotation());
                // Points from the child to her, so he and his camera both end up looking at her.
                Vector3 w = Flat(self->position() - child.transform()->position());
                Quaternion facing = LookOr(w, child.transform()->rotation());
                child.transform()->SetRotation(facing);
                child.cameraTransform->SetRotation(facing);
                animator->SetInteger("HitID", place->enemyAnimationState);
                animator->SetTrigger("HitPlayer");
                child.CatchPlayer(3, place->cameraAnimationName);
                catchPlayerState = 4;
            } else {
                AudioSource::PlayClipAtPoint(catchSound, self->position());
                child.CatchPlayer(1);
                // Joins the ordinary catch. The block for state 1 lies above, so the turn starts
                // on the next frame.
                catchPlayerState = 1;
                agent->SetEnabled(false);
                if (Animation* clips = place->hidePlaceAnimation.get())
                    clips->Play(place->hidePlaceUnhideAnimationName);
            }
        } else {
            // The wait had switched the agent off; without this she would stay rooted there.
            agent->SetEnabled(true);
            playerHidePlace = nullptr;
            catchPlayerState = 0;
        }
    }
}

IKControl* Enemy::Look() const {
    IKControl* ik = GetComponent<IKControl>();
    if (!ik) Debug::LogWarning("Enemy on '" + name() + "' has no IKControl to look with.");
    return ik;
}

// Ends a catch from any state: pending waits stop, the look set for a bed catch is released and
// she can walk again.
void Enemy::RestartEnemyStats() {
    StopWaits();
    if (IKControl* ik = Look()) ik->ikActive = false;
    agent->SetEnabled(true);
    catchPlayerState = 0;
}

void Enemy::SendHidePlace() {
    // Drops a pending noise so LastPointWalk does not pull her away from the hiding place. If the
    // child is not hidden, the place copied below is null and HidePlaceSearch does nothing.
    lastSawPoint = Vector3::zero();
    playerHidePlace = player->hidePlace;
}

void Enemy::PlayAnimationSound() {
    AudioSource::PlayClipAtPoint(hitSound, transform()->position());
    player->CatchPlayer(4);
}

// ---- Doors, last point, patrol --------------------------------------------------------------

void Enemy::DoorCheck() {
    RaycastHit hit;
    if (!Physics::Raycast(head->position(), head->forward(), hit, kDoorReach, doorsLayer)) return;
    DoorSiders* side = hit.collider->GetComponent<DoorSiders>();
    Door* door = side ? side->genDoor.get() : nullptr;
    // Closed doors only: operating an open one would shut it in front of her.
    if (!door || door->state != 0) return;
    // InteractDoor refuses a locked door, so the key lock goes first. She needs no key, but closed
    // locks in locksCount still hold the door.
    if (door->locked) door->UnlockDoor();
    side->InteractWithDoor();
}

void Enemy::LastPointWalk() {
    if (seePlayer || IsNoPoint(lastSawPoint) || searchState != 0) return;
    lastSawPoint = OnMesh(lastSawPoint, kWalkPointReach);
    GoTo(lastSawPoint);
    if (Vector3::Distance(transform()->position(), lastSawPoint) <= kLastPointReach) {
        // A walk to her own position stops her. GoTo clears "Patrol", so the flag is set after it.
        GoTo(transform()->position());
        lastSawPoint = Vector3::zero();
        // State 1 keeps this step from running again, so one arrival starts one wait.
        searchState = 1;
        animator->SetBool("Patrol", true);
        StartCoroutine(WaitPatrolTime(1));
    }
}

Routine Enemy::WaitPatrolTime(int state) {
    co_await WaitForSeconds(patrolTime);
    // State 1 is the look round at a noise, and points heard during it are dropped. State 0 is a
    // patrol pause, which leaves lastSawPoint as it is.
    if (state == 1) lastSawPoint = Vector3::zero();
    ResetSearchStates();
}

void Enemy::Patrol() {
    int count = static_cast<int>(wayPoints.size());
    // With fewer than two points there is no point but 0 to go to.
    if (!seePlayer && !searchPlayer && wpID == -1 && count >= 2) {
        StopWaits();
        // The upper bound is exclusive: 4 points give 1 to 3, and 9 points give 1 to 5. Point 0 is
        // not drawn.
        int r = Random::Range(1, std::min(kLastOrdinaryPoint, count - 1) + 1);
        GoTo(wayPoints[static_cast<size_t>(r)]->position());
        wpID = r;
        ++counter;
        // The first room leg is the fifth. The extra increment below then moves the count from 5
        // to 6, so the next one comes at 10, four legs later.
        if (counter % kRoomLegEvery == 0) {
            // Rooms start at point 6: a shorter list has ordinary legs only.
            if (count > kFirstRoomPoint) {
                StopWaits();
                // With 9 points this draws 6, 7 or 8, replacing the ordinary point chosen just
                // above.
                r = Random::Range(kFirstRoomPoint, count);
                GoTo(wayPoints[static_cast<size_t>(r)]->position());
                wpID = r;
                if (const char* line = Announcement(r)) GameControll::instance->SpecificText(line);
            }
            ++counter;
        }
    }
    if (wpID != -1) {
        Vector3 point = wayPoints[static_cast<size_t>(wpID)]->position();
        if (ReachedWithinStop(point)) {
            GoTo(transform()->position());
            // She stands here for several frames; the first wait started ends the pause.
            if (!patrolWait_.IsRunning()) patrolWait_ = StartCoroutine(WaitPatrolTime(0));
        }
    }
}

// ---- Hiding places --------------------------------------------------------------------------

void Enemy::HidePlaceSearch() {
    HidePlace* place = playerHidePlace.get();
    // State 2 means she already waits there; without this test each frame would start another
    // wait.
    if (!place || searchState == 2) return;
    if (!seePlayer && player->hidePlace.get() == place) {
        Transform* spot = place->enemyPosition.get();
        // Runs after LastPointWalk and Patrol, so of their destinations this one stands for the
        // frame.
        GoTo(spot->position());
        if (ReachedWithinStop(spot->position())) {
            StartCoroutine(WaitOnHidePlace());
            searchState = 2;
            transform()->SetRotation(spot->rotation());
            agent->SetEnabled(false);
        }
    } else {
        // Either she sees the child or he has left the place, so the search is dropped.
        playerHidePlace = nullptr;
    }
}

Routine Enemy::WaitOnHidePlace() {
    co_await WaitForSeconds(wayPointWaitTime);
    HidePlace* place = playerHidePlace.get();
    if (place && player->hidePlace.get() == place) {
        // Only marks the wait as over; a later CatchStep checks the place again and makes the
        // catch.
        catchPlayerState = 3;
    } else {
        agent->SetEnabled(true);
        playerHidePlace = nullptr;
        // Found empty: she may walk again (to a point still pending, or on her patrol once the
        // lost time is over); the rest of the search states carry on.
        searchState = 0;
    }
}

// ---- Sounds, zones, inspection ----------------------------------------------------------------

void Enemy::FootStepPlay() {
    if (footSteps.size() < 2) {
        Debug::LogWarning("Enemy on '" + name() +
                          "' needs at least two footstep sounds; none played.");
        return;
    }
    // The first sound is not drawn: with 3 sounds the index is 1 or 2, which is why at least two
    // are needed.
    int index = Random::Range(1, static_cast<int>(footSteps.size()));
    AS->PlayOneShot(footSteps[static_cast<size_t>(index)]);
}

void Enemy::OnTriggerEnter(Collider* other) {
    if (other->CompareTag("Outside")) Debug::Log("Ahhhahahahahahaha");
}

// On false the cone is left unwritten. Its origin is the head, as in InView, while the sight ray
// starts at her own position.
bool Enemy::GetViewCone(ViewCone& cone) const {
    const Transform* eyes = head.get();
    if (!eyes || !isActiveAndEnabled()) return false;
    cone.origin = eyes->position();
    cone.forward = eyes->forward();
    cone.minAngle = enemyFOV.x;
    cone.maxAngle = enemyFOV.y;
    cone.distance = seeDistance;
    return true;
}

void Enemy::ListFields(FieldList& out) const {
    out.Add("seeDistance", seeDistance);
    out.Add("closeDistance", closeDistance);
    out.Add("lostTime", lostTime);
    out.Add("patrolTime", patrolTime);
    out.Add("seePlayer", seePlayer);
    out.Add("chasePlayer", chasePlayer);
    out.Add("searchPlayer", searchPlayer);
    out.Add("searchState", searchState);
    // Listed as the place's object, or null when she has no place to search.
    out.Add("playerHidePlace", playerHidePlace ? playerHidePlace->gameObject() : nullptr);
    out.Add("wpID", wpID);
    out.Add("catchPlayerState", catchPlayerState);
    out.Add("lastSawPoint", lastSawPoint);
    out.Add("counter", counter);
}

}  // namespace game
