// Which camera is the main one: the first enabled camera tagged "MainCamera", in scene order,
// whatever happened to the cameras since they were made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

Camera* MakeCamera(const std::string& name, bool tagged, Transform* parent = nullptr) {
    GameObject* g = GameObject::New(name, parent);
    if (tagged) g->SetTag("MainCamera");
    return g->AddComponent<Camera>();
}

const char* NameOf(Camera* c) {
    return c ? c->gameObject()->name().c_str() : "none";
}

TEST(CameraMain, IsTheFirstEnabledTaggedCameraInSceneOrder) {
    struct Case {
        const char* what;
        std::function<void()> build;  // inside the scene's build
        std::function<void()> then;   // one frame later
        const char* main;
        const char* atOnce = nullptr;  // right after `then`, when not `main`
    } cases[] = {
        {"the first tagged one",
         [] {
             MakeCamera("plain", false);
             MakeCamera("first", true);
             MakeCamera("second", true);
         },
         nullptr, "first"},
        {"none tagged", [] { MakeCamera("plain", false); }, nullptr, "none"},
        {"a disabled camera is passed over",
         [] {
             MakeCamera("first", true)->SetEnabled(false);
             MakeCamera("second", true);
         },
         nullptr, "second"},
        {"a camera under an inactive object is passed over",
         [] {
             GameObject* off = GameObject::New("off");
             MakeCamera("first", true, off->transform());
             off->SetActive(false);
             MakeCamera("second", true);
         },
         nullptr, "second"},
        {"tagged after it woke",
         [] {
             MakeCamera("first", false);
             MakeCamera("second", true);
         },
         [] { FindAny("first")->SetTag("MainCamera"); }, "first"},
        {"enabled again",
         [] {
             MakeCamera("first", true);
             MakeCamera("second", true);
         },
         [] {
             FindAny("first")->GetComponent<Camera>()->SetEnabled(false);
             FindAny("first")->GetComponent<Camera>()->SetEnabled(true);
         },
         "first"},
        {"destroyed in this frame",
         [] {
             MakeCamera("first", true);
             MakeCamera("second", true);
         },
         [] { Object::Destroy(FindAny("first")->GetComponent<Camera>()); }, "second"},
        {"its object destroyed",
         [] {
             MakeCamera("first", true);
             MakeCamera("second", true);
         },
         [] { Object::Destroy(FindAny("first")); }, "second",
         "first" /* an object goes at the frame's end; a component's lookups skip it at once */},
        {"the second of two on one object when the first is off",
         [] {
             Camera* a = MakeCamera("both", true);
             a->gameObject()->AddComponent<Camera>();
             a->SetEnabled(false);
         },
         [] {
             GameObject* both = FindAny("both");
             EXPECT_EQ(Camera::main(), both->GetComponents<Camera>()[1]);
         },
         "both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        w.LoadFixture([&](Scene&) { c.build(); });
        if (c.then) {
            c.then();
            EXPECT_STREQ(NameOf(Camera::main()), c.atOnce ? c.atOnce : c.main) << "at once";
            w.Step();
        }
        EXPECT_STREQ(NameOf(Camera::main()), c.main);
    }
}

// A scene's own build already finds the camera it made, before the camera woke.
TEST(CameraMain, IsFoundWhileTheSceneIsBeingBuilt) {
    TestWorld w;
    Camera* seen = reinterpret_cast<Camera*>(1);
    Camera* made = nullptr;
    w.LoadFixture([&](Scene&) {
        made = MakeCamera("camera", true);
        seen = Camera::main();
    });
    EXPECT_EQ(seen, made);
}

// A kept camera is the main one only when the loaded scene has none of its own.
TEST(CameraMain, PrefersTheLoadedScenesCameraToAKeptOne) {
    TestWorld w;
    w.LoadFixture(
        [&](Scene&) { Object::DontDestroyOnLoad(MakeCamera("kept", true)->gameObject()); });
    EXPECT_STREQ(NameOf(Camera::main()), "kept");
    w.LoadFixture([&](Scene&) { MakeCamera("loaded", true); }, "Second");
    EXPECT_STREQ(NameOf(Camera::main()), "loaded");
    w.LoadFixture([&](Scene&) { MakeCamera("plain", false); }, "Third");
    EXPECT_STREQ(NameOf(Camera::main()), "kept");
}

}  // namespace
