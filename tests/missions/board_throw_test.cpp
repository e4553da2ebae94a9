// Darts and small balls on their boards: a hit sticks for 2 s, restarts the board's effect and
// pays 20 coins; the throw falls after 2 s and scores again only after 3 s; touching anything
// turns its gravity on.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/game_controll.hpp"
#include "missions/dart.hpp"
#include "missions/small_ball.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::BoardThrow;
using game::Dart;
using game::SmallBall;
using testing_support::FindAny;
using testing_support::Restarts;
using testing_support::TestWorld;

namespace {

BoxCollider* Block(const std::string& name, const std::string& tag, Vector3 at, Vector3 size,
                   bool trigger) {
    GameObject* g = GameObject::New(name);
    g->SetTag(tag);
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

// A 5 cm board 3 m down +z at 1.5 m with its effect, a wall behind it, and one dart and one ball
// lying on the floor to be thrown.
void Boards(Scene&) {
    Block("floor", "Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    BoxCollider* board = Block("DartBoard", "DartBoard", {0, 1.5f, 3}, {1, 1, 0.05f}, true);
    GameObject* effect = GameObject::New("BoardEffect", board->transform());
    effect->AddComponent<Restarts>();
    Block("wall", "Untagged", {0, 1.5f, 3.3f}, {6, 3, 0.2f}, false);
    // A trigger of another tag a metre before the wall.
    Block("Painted", "Untagged", {2, 1.5f, 2}, {1, 1, 0.05f}, true);
    GameObject* dart = GameObject::New("dart");
    dart->transform()->SetPosition({-1, 0.02f, 0});
    dart->AddComponent<BoxCollider>()->size = {0.03f, 0.03f, 0.2f};
    dart->AddComponent<Rigidbody>();
    dart->AddComponent<Dart>();
    GameObject* ball = GameObject::New("ball");
    ball->transform()->SetPosition({1, 0.1f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.1f;
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SmallBall>();
}

struct Throws {
    Throws() {
        w.dt = 0.02f;
        w.LoadFixture(Boards);
    }
    static Rigidbody* Body(const std::string& name) {
        return FindAny(name)->GetComponent<Rigidbody>();
    }
    // Sends `name` at 15 m/s from 1 m before `target`'s centre straight at it, gravity off so it
    // flies straight.
    static void Send(const std::string& name, const std::string& target = "DartBoard") {
        Rigidbody* body = Body(name);
        Vector3 at = FindAny(target)->transform()->position();
        body->isKinematic = false;
        body->useGravity = false;
        body->transform()->SetPosition(at - Vector3(0, 0, 1));
        body->transform()->SetRotation(Quaternion::identity());
        body->velocity = {0, 0, 15};
        body->angularVelocity = Vector3::zero();
    }
    static int Cash() { return PlayerPrefs::GetInt("Cash", 0); }
    static int Restarted() { return FindAny("BoardEffect")->GetComponent<Restarts>()->enabled; }
    TestWorld w;
};

TEST(BoardThrows, AHitPaysTwentyAtOnceSticksTwoSecondsThenFalls) {
    for (const char* name : {"dart", "ball"}) {
        SCOPED_TRACE(name);
        Throws t;
        PlayerPrefs::SetInt("Cash", 100);
        Throws::Send(name);
        t.w.Step(5);
        EXPECT_EQ(Throws::Cash(), 120);
        EXPECT_TRUE(FindAny(name)->GetComponent<BoardThrow>()->isTriggered);
        Rigidbody* body = Throws::Body(name);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(Throws::Restarted(), 2) << "switched off and on again";
        Vector3 stuck = body->position();
        EXPECT_NEAR(stuck.z, 3, 0.2f) << "where it met the board";
        t.w.RunFor(1.8f);
        EXPECT_EQ((body->position() - stuck).magnitude(), 0) << "still stuck before 2 s";
        t.w.RunFor(0.3f);
        EXPECT_FALSE(body->isKinematic);
        // It hangs with its gravity off until it touches something: the wall behind it.
        body->useGravity = true;
        t.w.RunFor(0.5f);
        EXPECT_LT(body->position().y, stuck.y - 0.3f) << "falls off the board";
        EXPECT_EQ(Throws::Cash(), 120);
    }
}

TEST(BoardThrows, AThrowScoresAtMostOnceInThreeSeconds) {
    Throws t;
    Throws::Send("dart");
    t.w.Step(5);
    ASSERT_EQ(Throws::Cash(), 20);
    t.w.RunFor(2.4f);  // 2.5 s after the hit: falling, not ready
    Throws::Send("dart");
    t.w.Step(5);
    EXPECT_EQ(Throws::Cash(), 20);
    EXPECT_FALSE(Throws::Body("dart")->isKinematic) << "a touch while not ready does not stick";
    t.w.RunFor(0.5f);  // past 3 s
    Throws::Send("dart");
    t.w.Step(5);
    EXPECT_EQ(Throws::Cash(), 40);
    EXPECT_TRUE(Throws::Body("dart")->isKinematic);
}

TEST(BoardThrows, ADartAndABallInOneFramePayFortyThroughBothWriters) {
    Throws t;
    Throws::Send("dart");
    Throws::Send("ball");
    Throws::Body("ball")->transform()->SetPosition({0.3f, 1.5f, 2});
    t.w.Step(5);
    EXPECT_EQ(Throws::Cash(), 40);
}

TEST(BoardThrows, OtherThingsScoreNothingButTouchingOneTurnsGravityOn) {
    Throws t;
    Throws::Send("dart", "Painted");
    t.w.Step(5);
    EXPECT_EQ(Throws::Cash(), 0);
    EXPECT_FALSE(Throws::Body("dart")->useGravity) << "a trigger of another tag is no touch";
    t.w.RunFor(0.2f);
    EXPECT_TRUE(Throws::Body("dart")->useGravity) << "it met the wall behind";
    EXPECT_EQ(Throws::Cash(), 0);
    EXPECT_FALSE(FindAny("dart")->GetComponent<Dart>()->isTriggered);
}

TEST(BoardThrows, AThrowTakenBackInHandWhileStuckStaysThereAndMayScoreAgain) {
    Throws t;
    GameObject* holder = GameObject::New("GameControll");
    auto* gc = holder->AddComponent<game::GameControll>();
    gc->SetEnabled(false);  // its level start needs a whole level; only the carried item counts
    game::GameControll::instance = gc;
    Throws::Send("dart");
    t.w.Step(5);
    ASSERT_EQ(Throws::Cash(), 20);
    t.w.RunFor(0.9f);  // picked up about 1 s after the hit
    gc->CurrentItem = FindAny("dart");
    t.w.RunFor(2.2f);  // past 3 s after the hit: both timed steps ran
    Rigidbody* body = Throws::Body("dart");
    EXPECT_TRUE(body->isKinematic) << "still held";
    EXPECT_FALSE(FindAny("dart")->GetComponent<Dart>()->isTriggered) << "ready again";
    gc->CurrentItem = nullptr;
    Throws::Send("dart");
    t.w.Step(5);
    EXPECT_EQ(Throws::Cash(), 40);
}

}  // namespace
