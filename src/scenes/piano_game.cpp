// "Piano Game", the board of music toys: three boards of keys and toys switched by buttons, four
// music pieces, note particles, the star burst with its emoji, three cat pictures, the ad break
// and the way home behind the loading overlay.
#include <string>
#include <vector>

#include "missions/cat_png_effect.hpp"
#include "missions/emoji_change.hpp"
#include "missions/game_manager_piano.hpp"
#include "missions/particle_color_changer.hpp"
#include "missions/piano_ad_break_trigger.hpp"
#include "missions/tween_animator.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "shell/progress_bar_controller.hpp"

namespace scenes {

using namespace platform;
using game::GameManagerPiano;
using game::TweenAnimator;

namespace {

using Kind = TweenAnimator::AnimationType;

// One key or toy of a board: what its press animates, and its effects.
struct Toy {
    const char* name;
    Kind kind;
    Vector3 from, to;
    float duration;
    bool loop = false;
    bool music = false;
    int cat = -1;  // the cat picture it shows, or none
};

// The boards, in AllGames order: the piano keys, the toys, the animals. The keys sit along a
// row; every value is the key's own local position, scale or angles.
const std::vector<std::vector<Toy>> kBoards = {
    {
        {"KeyDo", Kind::Move, {-300, 0, 0}, {-300, -40, 0}, 0.3f, false, true},
        {"KeyRe", Kind::Scale, {1, 1, 1}, {1.2f, 1.2f, 1}, 0.3f, false, true},
        {"KeyMi", Kind::Rotate, {0, 0, 0}, {0, 0, 360}, 0.5f},
        {"KeyFa", Kind::Move, {150, 0, 0}, {150, 40, 0}, 0.4f, true},
    },
    {
        {"ToyDrum", Kind::Scale, {1, 1, 1}, {1.5f, 1.5f, 1}, 0.4f, false, true},
        {"ToyDuck", Kind::Rotate, {0, 0, -20}, {0, 0, 20}, 0.6f},
        {"ToyCar", Kind::Move, {-200, -100, 0}, {200, -100, 0}, 1.0f},
    },
    {
        {"AnimalCat", Kind::Scale, {1, 1, 1}, {1.3f, 1.3f, 1}, 0.3f, false, false, 0},
        {"AnimalKitten", Kind::Move, {0, 0, 0}, {0, 60, 0}, 0.3f, false, false, 1},
        {"AnimalTiger", Kind::Rotate, {0, 0, 0}, {0, 0, 720}, 1.0f, false, false, 2},
    },
};

constexpr int kMusicPieces = 4;
constexpr int kNoteParticles = 3;
constexpr int kCatPictures = 3;

}  // namespace

void BuildPianoGame(Scene&) {
    MakeMainCamera();
    auto* piano = NewObject("GameManagerPiano")->AddComponent<GameManagerPiano>();
    NewObject("PianoAdBreakTrigger")->AddComponent<game::PianoAdBreakTrigger>();

    piano->musicAudioSource = NewObject("musicAudioSource")->AddComponent<AudioSource>();
    for (int i = 0; i < kMusicPieces; ++i)
        piano->musicAudioClips.push_back(MakeAudioClip("PianoTune" + std::to_string(i), 30));

    // The note particles, each turning a colour of its own at every burst.
    std::vector<Ref<ParticleSystem>> notes;
    for (int i = 0; i < kNoteParticles; ++i) {
        GameObject* n = NewObject("musicParticles" + std::to_string(i));
        n->transform()->SetPosition({static_cast<float>(i) - 1, 1, 2});
        auto* fx = n->AddComponent<ParticleSystem>();
        fx->playOnAwake = false;
        n->AddComponent<game::ParticleColorChanger>()->particleColor = {
            Color::red(), Color::yellow(), Color::green(), Color::blue()};
        notes.push_back(fx);
    }

    // The star burst, replayed at each press where the screen is touched, with its emoji on a
    // shared material.
    GameObject* star = NewObject("starEffect", nullptr, false);
    star->AddComponent<ParticleSystem>();
    GameObject* emoji = NewObject("emojiEffect", star->transform());
    emoji->AddComponent<ParticleSystem>();
    auto* emojis = emoji->AddComponent<game::EmojiChange>();
    emojis->emojiParticle = Material::Shared("EmojiParticle");
    for (const char* e : {"EmojiSmile", "EmojiHeart", "EmojiStar"})
        emojis->emojis.push_back(std::make_shared<Texture>(e, 8, 8));
    piano->starEffect = star;

    Transform* ui = NewObject("Canvas")->transform();

    // The cat pictures, one shown at a time.
    auto* cats = NewObject("CatPngEffect", ui)->AddComponent<game::CatPngEffect>();
    for (int i = 0; i < kCatPictures; ++i)
        cats->CatPng.push_back(
            MakeImage("CatPng" + std::to_string(i), cats->transform(), false)->gameObject());

    // The boards, all hidden until the controller shows the first.
    for (size_t b = 0; b < kBoards.size(); ++b) {
        GameObject* board = MakeImagePanel("AllGames" + std::to_string(b), ui, false);
        for (const Toy& t : kBoards[b]) {
            Image* image = MakeImage(t.name, board->transform());
            auto* anim = image->gameObject()->AddComponent<TweenAnimator>();
            anim->animationType = t.kind;
            anim->fromValue = t.from;
            anim->toValue = t.to;
            anim->duration = t.duration;
            anim->useLoop = t.loop;
            anim->Musiceffect = t.music;
            if (t.music) anim->musicParticles = notes;
            anim->CatEffect = t.cat >= 0;
            anim->catPng = t.cat < 0 ? 0 : t.cat;
            // The key rests where its press starts.
            Transform* tr = image->transform();
            if (t.kind == Kind::Move) tr->SetLocalPosition(t.from);
            if (t.kind == Kind::Scale) tr->SetLocalScale(t.from);
            if (t.kind == Kind::Rotate) tr->SetLocalEulerAngles(t.from);
            auto* button = image->gameObject()->AddComponent<Button>();
            button->onClick.Bind(Ref<Object>(anim), "PlayAnimation");
        }
        piano->AllGames.push_back(board);
    }

    // Always on screen: the board switches, the music pieces and the way home.
    GameObject* bar = NewObject("ButtonBar", ui);
    for (size_t b = 0; b < kBoards.size(); ++b)
        MakeButton("BoardButton" + std::to_string(b), bar->transform(), piano, "ActivePanel",
                   Ref<Object>(piano->AllGames[b].get()));
    for (int m = 0; m < kMusicPieces; ++m)
        MakeButton("MusicButton" + std::to_string(m), bar->transform(), piano, "PlayOrStopMusic",
                   m);
    // Plain play and stop beside the toggles: they leave the toggle's state as it is.
    for (int m = 0; m < kMusicPieces; ++m)
        MakeButton("PlayMusicButton" + std::to_string(m), bar->transform(), piano, "PlayMusic", m);
    MakeButton("StopMusicButton", bar->transform(), piano, "StopMusic");
    MakeButton("HomeButton", bar->transform(), piano, "HomeButton");

    // The ad break: its close button restarts time and the next break, then hides it.
    GameObject* adPanel = MakeTitledPanel("adPanel", ui, "Ad break");
    Button* close = MakeButton("ClosePanel", adPanel->transform(), piano, "ClosePanel");
    close->onClick.Bind(Ref<Object>(adPanel), "SetActive", false);
    piano->adPanel = adPanel;

    // The overlay before the way home; its bar starts filling when it is shown.
    GameObject* loading = MakeImagePanel("loadingPanel", ui, false);
    auto* bar2 = loading->AddComponent<game::ProgressBarController>();
    bar2->percentageText = MakeText("percentageText", loading->transform(), "0%");
    bar2->progressBar = MakeImage("progressBar", loading->transform());
    bar2->duration = 1.5f;
    piano->loadingPanel = loading;
}

}  // namespace scenes
