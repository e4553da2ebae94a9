// The book's small utilities and its kept managers.
#include <gtest/gtest.h>

#include "colouring/audio_sources.hpp"
#include "colouring/common_util.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/escape_event.hpp"
#include "colouring/logo.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/singleton_manager.hpp"
#include "colouring/web_print.hpp"
#include "support/test_world.hpp"

using namespace platform;
using namespace game;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// The values sit on either side of the padding limit: 9 is the last number that gains a leading
// zero, 10 the first that does not, and 123 shows that longer numbers are not cut to two digits.
TEST(CommonUtilTest, NumbersGetTwoDigitsBelowTen) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "00"}, Case{7, "07"}, Case{9, "09"}, Case{10, "10"}, Case{123, "123"}})
        EXPECT_EQ(CommonUtil::IntToString(c.value), c.text);
}

TEST(CommonUtilTest, ObjectsOfATagComeSortedByName) {
    TestWorld w;
    // The groups are created in descending order of name, so a result in ascending order can come
    // only from sorting, not from the order of creation.
    w.LoadFixture([](Scene&) {
        for (const char* name : {"Group-10", "Group-02", "Group-01"})
            GameObject::New(name)->SetTag("Group");
        // The hidden object has the same tag and would sort first. Its absence from the expected
        // list shows that inactive objects are left out.
        GameObject* hidden = GameObject::New("Group-00");
        hidden->SetTag("Group");
        hidden->SetActive(false);
    });
    std::vector<std::string> names;
    for (GameObject* g : CommonUtil::FindSceneObjectsOfTag("Group"))
        names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Group-01", "Group-02", "Group-10"}));
}

TEST(CommonUtilTest, ChildrenAreShownAndHiddenAndAMissingParentIsIgnored) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* p = GameObject::New("parent");
        GameObject::New("a", p->transform());
        // This child starts hidden, so the later call to show the children has to turn it on even
        // though it was off before they were all hidden.
        GameObject::New("b", p->transform())->SetActive(false);
        GameObject::New("grandchild", GameObject::New("c", p->transform())->transform());
    });
    Transform* p = GameObject::Find("parent")->transform();
    CommonUtil::DisableChildern(p);
    for (Transform* c : p->children())
        EXPECT_FALSE(c->gameObject()->activeSelf());
    // Only the direct children are switched. The grandchild keeps its own active flag, although it
    // cannot be seen while its parent "c" is off.
    EXPECT_TRUE(FindAny("grandchild")->activeSelf());
    CommonUtil::EnableChildern(p);
    for (Transform* c : p->children())
        EXPECT_TRUE(c->gameObject()->activeSelf());
    // Nothing is expected after these two calls: a null parent passes the test if both simply
    // return.
    CommonUtil::EnableChildern(nullptr);
    CommonUtil::DisableChildern(nullptr);
}

TEST(CommonUtilTest, AOneShotSoundLivesForItsClipAndASilentOneIsNotMade) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    auto clip = std::make_shared<AudioClip>("pop", 0.5f);
    // Volume 0 with a valid clip and a null clip at full volume are tried separately, because
    // either one alone must stop the object from being made.
    CommonUtil::PlayOneShotClipAt(clip, {1, 2, 3}, 0);
    CommonUtil::PlayOneShotClipAt(nullptr, {}, 1);
    EXPECT_FALSE(FindAny("one shot audio"));
    CommonUtil::PlayOneShotClipAt(clip, {1, 2, 3}, 0.8f);
    GameObject* one = FindAny("one shot audio");
    ASSERT_TRUE(one);
    // The object has to be found again by name, since the test takes nothing back from the call
    // that plays the sound.
    AudioSource* source = one->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(one->transform()->position() == Vector3(1, 2, 3));
    // A count of exactly 1 also covers the two silent calls above: neither of them may have
    // recorded a play.
    EXPECT_EQ(AudioState().CountPlays("pop"), 1);
    // The clip lasts 0.5 s. After 0.4 s the object must still exist, and after 0.2 s more, at 0.6
    // s, it must have gone by itself.
    w.RunFor(0.4f);
    EXPECT_TRUE(FindAny("one shot audio"));
    w.RunFor(0.2f);
    EXPECT_FALSE(FindAny("one shot audio"));
}

TEST(AudioSourcesTest, TheFirstIsKeptAndASecondDestroysItsOwnObject) {
    TestWorld w;
    // The second scene brings a full set of its own, two sources and an AudioSources, so it
    // competes with the kept one on equal terms.
    w.AddScene("Next", [](Scene&) {
        GameObject* g = GameObject::New("SecondSounds");
        g->AddComponent<AudioSource>();
        g->AddComponent<AudioSource>();
        g->AddComponent<AudioSources>();
    });
    w.LoadFixture([](Scene&) {
        GameObject* g = GameObject::New("Sounds");
        g->AddComponent<AudioSource>();
        g->AddComponent<AudioSource>();
        g->AddComponent<AudioSources>();
    });
    // The reference is taken before the scene changes, so that the instance found afterwards can
    // be compared with this same object.
    Ref<AudioSources> first = AudioSources::instance;
    ASSERT_TRUE(first);
    // The sound effect source is the second AudioSource on the object, index 1, so the order in
    // which the sources are added matters.
    EXPECT_EQ(first->SFXAudioSource(), first->GetComponents<AudioSource>()[1]);
    w.Open("Next");
    w.Step();
    // Three things must hold together: the instance is still the first one, the newcomer's whole
    // object is gone rather than just its component, and the first object has outlived the scene
    // it was made in.
    EXPECT_EQ(AudioSources::instance, first);
    EXPECT_FALSE(FindAny("SecondSounds"));
    EXPECT_TRUE(FindAny("Sounds"));
}

TEST(AudioSourcesTest, FewerThanTwoSourcesGiveNoSoundEffectSource) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* g = GameObject::New("Sounds");
        g->AddComponent<AudioSource>();
        g->AddComponent<AudioSources>();
    });
    // With one source there is no index 1. The result must be null, not the only source there is
    // and not a read past the end of the list.
    EXPECT_EQ(AudioSources::instance->SFXAudioSource(), nullptr);
}

TEST(BookComponentsTest, PrintingOnlyReportsThatItIsNotAvailable) {
    TestWorld w;
    w.LoadFixture([](Scene&) { GameObject::New("Print")->AddComponent<WebPrint>(); });
    EXPECT_FALSE(WebPrint::isRunning);
    FindObjectOfType<WebPrint>()->PrintScreen();
    // The line break inside the message is part of the text looked for, so changing the wording or
    // the break in WebPrint means changing it here too.
    EXPECT_TRUE(w.LogContains(
        "Print feature works only in the online web application, \nyou need to export your web "
        "application and deploy it online to your server and test"));
}

TEST(BookComponentsTest, TheLogoLoadsItsSceneAfterItsSleepTime) {
    TestWorld w;
    w.AddScene("Album", [](Scene&) {});
    w.LoadFixture([](Scene&) {
        auto* logo = GameObject::New("Logo")->AddComponent<Logo>();
        logo->sleepTime = 2;
        logo->nextSceneName = "Album";
    });
    // The sleep time is 2 s, and the two runs bracket it: at 1.9 s the fixture's scene is still
    // active, at 2.1 s the next one has been loaded.
    w.RunFor(1.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture");
    w.RunFor(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Album");
}

TEST(BookComponentsTest, TheBackKeyRaisesTheScenesAction) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* target = GameObject::New("Target");
        auto* back = GameObject::New("Back")->AddComponent<EscapeEvent>();
        // The action is bound by method name with a fixed argument, so raising it amounts to
        // calling SetActive(false) on the target. That gives the test an effect it can read
        // without a listener of its own.
        back->escapeEvent.Bind(Ref<Object>(target), "SetActive", false);
    });
    // The tap is only recorded here; the component gets to react to it in the frame that follows.
    InputState().keys().Tap("Escape");
    w.Step();
    EXPECT_FALSE(FindAny("Target")->activeSelf());
}

TEST(BookComponentsTest, TheDialogUsesItsOwnAnimationAndTheWhiteAreas) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        // The dialog is never handed this object or its own Animator, so it has to find both by
        // itself. Renaming "whiteArea" would break that.
        GameObject::New("whiteArea")->AddComponent<Animator>();
        GameObject* d = GameObject::New("Dialog");
        d->AddComponent<Animator>();
        d->AddComponent<ConfirmDialog>();
    });
    ConfirmDialog* dialog = FindObjectOfType<ConfirmDialog>();
    Animator* white = FindAny("whiteArea")->GetComponent<Animator>();
    dialog->Show();
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(white->IsTriggerSet("Running"));
    EXPECT_TRUE(dialog->animator->IsTriggerSet("On"));
    // This reads the flag named "Off", while the check after Hide reads the trigger of the same
    // name. Showing the dialog must leave the flag down.
    EXPECT_FALSE(dialog->animator->GetBool("Off"));
    dialog->Hide();
    EXPECT_FALSE(dialog->visible);
    // One name serves as a trigger and as a flag, each kept apart.
    EXPECT_TRUE(white->IsTriggerSet("Running"));
    EXPECT_FALSE(white->GetBool("Running"));
    EXPECT_TRUE(dialog->animator->IsTriggerSet("Off"));
}

// The book's kept managers, made from templates by the singleton manager.
void BookScene(Scene&) {
    GameObject* holder = GameObject::New("Templates");
    // Everything below an inactive parent is inactive in the scene, so the templates themselves do
    // not take part in it; only what is made from them does.
    holder->SetActive(false);
    Ref<GameObject> picture = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("FreeArea", p);
            g->AddComponent<Image>();
            g->AddComponent<RectTransform>();
            return g;
        },
        holder->transform());
    Ref<GameObject> manager = MakeTemplate(
        [picture](Transform* p) {
            GameObject* g = GameObject::New("ShapesManager", p);
            // The second record has no picture on purpose, to show that a gap in the list is
            // passed over and leaves a null at its index. The template is captured by copy, so the
            // builder does not depend on this function's locals.
            g->AddComponent<ShapesManager>()->shapes = {{picture}, {nullptr}};
            return g;
        },
        holder->transform());
    Ref<GameObject> canvas = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("ShapesCanvas", p);
            g->AddComponent<Canvas>();
            // The container is a child of the canvas, so it is kept or destroyed together with it,
            // and the pictures placed in it share that fate.
            g->AddComponent<ShapesCanvas>()->shapesContainer =
                GameObject::New("Shapes", g->transform());
            return g;
        },
        holder->transform());
    GameObject::New("SingletonManager")->AddComponent<SingletonManager>()->values = {manager,
                                                                                     canvas};
    // The label stands in the scene itself, outside the templates, so unlike the managers it does
    // not survive a change of scene.
    GameObject::New("ShapeOrder")->AddComponent<Text>();
}

TEST(KeptManagersTest, TheManagersAndPicturesAreMadeOnceAndKeptAcrossScenes) {
    TestWorld w;
    // Both scenes are built by the same function, so opening "Album" brings a second
    // SingletonManager with templates of its own, which must not lead to second managers.
    w.AddScene("Album", BookScene);
    w.LoadFixture(BookScene, "Game");
    Ref<ShapesManager> manager = ShapesManager::instance;
    Ref<ShapesCanvas> canvas = ShapesCanvas::instance;
    ASSERT_TRUE(manager && canvas);
    EXPECT_EQ(manager->name(), "ShapesManager");
    GameObject* picture = manager->ShapeAt(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), "FreeArea");
    EXPECT_EQ(picture->transform()->parent(), canvas->shapesContainer->transform());
    // A picture starts hidden even though its template was active within the holder.
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(picture->GetComponent<Image>()->enabled()) << "the blank page shows no image";
    EXPECT_TRUE(picture->transform()->localScale() == Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(picture->GetComponent<RectTransform>()->sizeDelta == Vector2(440, 440));
    EXPECT_EQ(manager->ShapeAt(1), nullptr) << "an empty record is skipped";
    ASSERT_TRUE(ShapesCanvas::shapeOrder);
    manager->lastSelectedShape = 0;

    w.Open("Album");
    w.Step();
    EXPECT_EQ(ShapesManager::instance, manager);
    // Counting the objects catches a duplicate that the instance check above would miss, such as a
    // second manager that exists but was never made the instance.
    EXPECT_EQ(FindObjectsOfType<ShapesManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<ShapesCanvas>().size(), 1u);
    // The comparison is of pointers: the picture is the very same object, not an equal one made
    // again, so whatever was changed on it is still there.
    EXPECT_EQ(manager->ShapeAt(0), picture);
    // The label went with its scene; the colouring screen's controller looks it up again.
    EXPECT_FALSE(ShapesCanvas::shapeOrder);
}

TEST(KeptManagersTest, APictureCanvasWithoutItsContainerSaysSo) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject::New("ShapesManager")->AddComponent<ShapesManager>();
        // The container is deliberately left unset. The canvas has to report this in the log and
        // the scene must still finish loading.
        GameObject::New("ShapesCanvas")->AddComponent<ShapesCanvas>();
    });
    EXPECT_TRUE(w.LogContains("Shapes Container is undefined"));
}

TEST(KeptManagersTest, AnEmptyPictureListSaysSoAndStillEmptiesTheContainer) {
    TestWorld w;
    // The reference is declared outside the scene builder so that it can be checked after loading.
    // It reads as false once its object has been destroyed.
    Ref<GameObject> old;
    w.LoadFixture([&old](Scene&) {
        GameObject::New("ShapesManager")->AddComponent<ShapesManager>();
        GameObject* canvas = GameObject::New("ShapesCanvas");
        GameObject* container = GameObject::New("Shapes", canvas->transform());
        old = GameObject::New("Old", container->transform());
        // The container is assigned only after AddComponent has returned, so the code that empties
        // it has to run later than that call.
        canvas->AddComponent<ShapesCanvas>()->shapesContainer = container;
    });
    EXPECT_TRUE(w.LogContains("No Shapes Found in the list"));
    EXPECT_FALSE(old) << "what the container held before the pictures is gone";
}

TEST(KeptManagersTest, ALaterDrawingCanvasHandsTheMainCameraToTheKeptOneAndGoes) {
    TestWorld w;
    // Each scene gets a tagged camera and a canvas of its own, so the second canvas arrives
    // together with the camera it has to hand over.
    auto scene = [](Scene&) {
        GameObject* cam = GameObject::New("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* g = GameObject::New("DrawCanvas");
        g->AddComponent<Canvas>();
        g->AddComponent<DrawCanvas>();
    };
    w.AddScene("Again", scene);
    w.LoadFixture(scene);
    Ref<DrawCanvas> kept = DrawCanvas::instance;
    w.Open("Again");
    w.Step();
    EXPECT_EQ(DrawCanvas::instance, kept);
    EXPECT_EQ(FindObjectsOfType<DrawCanvas>().size(), 1u);
    // The first camera belonged to the first scene and went with it. The kept canvas must
    // therefore point at the new scene's main camera rather than hold on to the old one.
    EXPECT_EQ(kept->GetComponent<Canvas>()->worldCamera.get(), Camera::main());
}

}  // namespace
