// The save game: the file a save writes, what a continued level restores, files that cannot be
// used whole, failed writes, and writers killed while they write.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

#include <pugixml.hpp>

#include "gameplay/door.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/object_save_id.hpp"
#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/save_game_manager.hpp"
#include "gameplay/trigger_events.hpp"
#include "platform/files/files.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"
#include "support/test_world.hpp"
#include "support/torn_write.hpp"

using namespace platform;
using game::ObjectType;
using testing_support::FindAny;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace gameplay_tests {
namespace {

// Gives the text "<missing>" when the file cannot be read, so a failed comparison prints something
// readable and no caller has to handle an empty optional.
std::string Read(const std::filesystem::path& p) {
    return ReadWholeFile(p).value_or("<missing>");
}

// ASSERT_TRUE returns from this helper alone, so after a failed write the calling test is marked
// failed but runs on. The helper has to return void for ASSERT_TRUE to compile.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(p, text));
}

// An object of the fixture with a save registration.
template <class T = Transform>
T* Saved(const std::string& name, int id, ObjectType kind, Vector3 at = {}) {
    GameObject* g = scenes::NewObject(name);
    g->transform()->SetPosition(at);
    auto* s = g->AddComponent<game::ObjectSaveID>();
    s->objectID = id;
    s->objectType = kind;
    // With the default T only the registration is added, and the object's Transform comes back. A
    // test can use that to register an object under a kind whose component it lacks, by passing
    // ObjectType::door without naming game::Door as T.
    if constexpr (std::is_same_v<T, Transform>)
        return g->transform();
    else
        return g->AddComponent<T>();
}

// The attribute names of each instance line, by id, and the ids in file order.
struct FileShape {
    std::vector<int> ids;
    // The names stand in the order they have in the line, so comparing the vectors also checks
    // attribute order.
    std::map<int, std::vector<std::string>> attributes;
    std::map<int, std::string> lines;
    std::string lifesLine;
};
// Works line by line, not on the parsed tree, because the tests also check the exact text. It
// therefore relies on each instance standing on a line of its own as a self-closed element. Two
// lines with the same id both appear in `ids`, but the later one replaces the earlier in the two
// maps.
FileShape ShapeOf(const std::string& text) {
    FileShape shape;
    std::istringstream in(text);
    std::string line;
    // Matches a word directly followed by an equals sign and a quote: from `id="14"
    // locked="false"` it captures id and locked.
    const std::regex attr(R"re((\w+)=")re");
    while (std::getline(in, line)) {
        if (line.find("<lifes>") != std::string::npos) shape.lifesLine = line;
        if (line.find("<instance") == std::string::npos) continue;
        std::vector<std::string> names;
        for (std::sregex_iterator it(line.begin(), line.end(), attr), end; it != end; ++it)
            names.push_back((*it)[1]);
        // The single line is a complete small document, so its first child is the instance element
        // and the id can be read without a second pattern.
        pugi::xml_document d;
        d.load_string(line.c_str());
        int id = d.first_child().attribute("id").as_int();
        shape.ids.push_back(id);
        shape.attributes[id] = names;
        shape.lines[id] = line;
    }
    return shape;
}

/// Runs of the escape level on one data folder, one after the other, as app starts are.
class SaveTest : public ::testing::Test {
  protected:
    /// Ends the current run and starts a fresh one on the folder, with "LoadGame" stored when
    /// given; the level is opened by OpenLevel.
    void NewRun(std::optional<int> loadGame = {}) {
        // The old world must be gone before the next is built. With the assignment alone,
        // make_unique would construct the new world first, and two runs would be alive on the same
        // folder. Until OpenLevel runs again, `gc` and `manager` still refer to the run that ended
        // here.
        w.reset();
        w = std::make_unique<TestWorld>(dir.path());
        w->UseGameBuild();
        // Stored before OpenLevel loads the level, because the level decides at its start whether
        // to load the file.
        if (loadGame) PlayerPrefs::SetInt("LoadGame", *loadGame);
    }
    /// Opens the escape level in the current run (a fresh one when there is none); `extra`
    /// adds fixture objects after the level's own.
    void OpenLevel(std::function<void()> extra = {}) {
        // A test that doesn't care about stored settings can call OpenLevel straight away. After
        // NewRun the existing world is kept, with the LoadGame value stored in it.
        if (!w) NewRun();
        w->LoadFixture(
            [extra](Scene&) {
                scenes::BuildLevel(false);
                if (extra) extra();
            },
            "Level");
        // Fetched anew for each run, since the controller and manager belong to the level just
        // opened. The assertions leave only this function, so a test goes on with null references
        // if one fails.
        gc = game::GameControll::instance;
        ASSERT_TRUE(gc);
        manager = gc->GetComponent<game::SaveGameManager>();
        ASSERT_TRUE(manager);
    }
    /// A new run that continues the level from the file.
    void Continue(std::function<void()> extra = {}) {
        NewRun(1);
        OpenLevel(std::move(extra));
    }
    // Uses WriteSave, which writes the file and stays in the level. Save, by contrast, leaves for
    // the main menu when it succeeds.
    std::string SaveText() {
        EXPECT_TRUE(manager->WriteSave());
        return Read(SavePath());
    }
    std::filesystem::path SavePath() const { return dir.path() / "save.xml"; }
    template <class T>
    T* Get(const std::string& name) {
        // Null both when no object has the name and when it lacks the component. Most callers
        // dereference the result at once, so a misspelt name crashes the test instead of failing
        // an expectation.
        GameObject* g = FindAny(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    game::Door* DoorNamed(const std::string& name) { return Get<game::Door>(name); }

    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the world still uses the folder until it ends.
    TempDir dir;
    std::unique_ptr<TestWorld> w;
    Ref<game::GameControll> gc;
    Ref<game::SaveGameManager> manager;
};

TEST_F(SaveTest, TheFileHasAnInstancePerRegisteredObjectInOrderWithItsKindsAttributesThenLives) {
    OpenLevel();
    std::string text = SaveText();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("<gen>\n  <instance id=\"", 0), 0u)
        << "no declaration, no byte-order mark, two-space indent:\n"
        << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    FileShape shape = ShapeOf(text);
    // The expected order is taken from the manager's own list and not written out, so adding
    // objects to the level doesn't break this check.
    std::vector<int> registered;
    for (const auto& r : manager->objectsToSave)
        registered.push_back(r->objectID);
    EXPECT_EQ(shape.ids, registered);
    using Names = std::vector<std::string>;
    struct Case {
        int id;
        const char* kind;
        Names names;
    } cases[] = {
        {1, "item (a key)", {"id", "x", "y", "z", "rx", "ry", "rz"}},
        {11, "door", {"id", "locked", "state", "locks"}},
        {15, "drawer", {"id", "locked", "state", "locks"}},
        {21, "lock (the latch)", {"id", "x", "y", "z", "rx", "ry", "rz", "lockState"}},
        {31, "puzzle block", {"id", "x", "y", "z", "puzzleID"}},
        {39, "the puzzle's gap", {"id", "x", "y", "z", "puzzleID"}},
        {41, "trigger zone", {"id", "state"}},
        {51, "switch", {"id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(shape.attributes[c.id], c.names);
    }
    // Being locked and being held by locks are separate values: this drawer is not locked, yet one
    // lock still counts against it.
    EXPECT_NE(shape.lines[15].find("locked=\"false\" state=\"0\" locks=\"1\""), std::string::npos)
        << shape.lines[15];
    EXPECT_EQ(shape.lifesLine, "  <lifes>3</lifes>");
    EXPECT_TRUE(text.ends_with("/>\n  <lifes>3</lifes>\n</gen>\n")) << "the lives come last";
}

TEST_F(SaveTest, ASavedLevelComesBackInAFreshRunAndSavesAgainTheSame) {
    // Floats that need care: negative zero, tiny, inexact and huge values.
    auto probes = [] {
        // Negative zero would lose its sign, 1e-7 would vanish in fixed notation with few
        // decimals, and 0.1 has no exact binary form.
        Saved("ProbeA", 61, ObjectType::item, {-0.0f, 1e-7f, 0.1f});
        Saved("ProbeB", 62, ObjectType::item, {3.4e38f, -1.5f, 123456.7f});
    };
    // The same function builds the probes in both runs. Loading restores objects that already
    // exist, so ids 61 and 62 must be there again in the continued level.
    OpenLevel(probes);
    gc->lifeCount = 2;
    DoorNamed("questDoor")->locked = false;
    // The argument is the side the door is opened from: side 1 ends as state 2 and side 0, used
    // for the drawer below, as state 1. Using both shows that the file keeps the direction, not
    // just that something is open.
    DoorNamed("questDoor")->InteractDoor(1);  // open from side B
    DoorNamed("StudyTableDrawer")->InteractDoor(0);
    Get<game::Lock>("CupboardLatch")->UnlockLock();
    Get<game::TriggerEvents>("StoreRoomHint")->activated = true;
    Get<game::PuzzleBlock>("PuzzleBlock6")->PuzzleMoveBlock();
    Get<Transform>("ProbeA")->SetEulerAngles({10, 200, 30});
    // Lets the opening clips finish, so that the placements written are resting ones and can be
    // compared with the second save.
    w->RunFor(1.5f);
    std::string first = SaveText();
    FileShape one = ShapeOf(first);
    EXPECT_NE(one.lines[61].find("x=\"-0\" y=\"1E-07\" z=\"0.1\""), std::string::npos)
        << one.lines[61];
    EXPECT_NE(one.lines[62].find("x=\"3.4E+38\" y=\"-1.5\" z=\"123456.7\""), std::string::npos)
        << one.lines[62];
    Vector3 keyAt = Get<Transform>("questKey")->position();

    Continue(probes);
    EXPECT_TRUE(w->LogContains("GameLoaded!"));
    EXPECT_EQ(gc->lifeCount, 2);
    EXPECT_EQ(FindAny("LifesCountText")->GetComponent<Text>()->text, "2")
        << "the lives screen shows the loaded lives";
    Vector3 a = Get<Transform>("ProbeA")->position();
    // Compared as bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(a.y, 1e-7f);
    EXPECT_EQ(a.z, 0.1f);
    EXPECT_EQ(Get<Transform>("ProbeB")->position(), Vector3(3.4e38f, -1.5f, 123456.7f));
    EXPECT_EQ(DoorNamed("questDoor")->state, 2);
    EXPECT_FALSE(DoorNamed("questDoor")->locked);
    EXPECT_EQ(DoorNamed("StudyTableDrawer")->state, 1);
    EXPECT_TRUE(Get<game::Lock>("CupboardLatch")->isOpen);
    EXPECT_TRUE(Get<game::TriggerEvents>("StoreRoomHint")->activated);
    // The block and the gap have changed slots: block 6 is home in slot 6 and the gap stands in
    // slot 7.
    EXPECT_EQ(Get<game::PuzzleBlock>("PuzzleBlock6")->ID, 6);
    EXPECT_EQ(Get<game::PuzzleBlock>("PuzzleGap")->ID, 7);
    w->RunFor(1.5f);  // the replayed clips end
    EXPECT_LT(Vector3::Distance(Get<Transform>("questKey")->position(), keyAt), 1e-4f)
        << "the key in the open drawer is where it was saved, not carried a second time";

    // Saving what was just loaded shows up values that loading dropped or changed, even where no
    // expectation above looks at them.
    std::string second = SaveText();
    FileShape two = ShapeOf(second);
    ASSERT_EQ(two.ids, one.ids);
    for (int id : one.ids) {
        SCOPED_TRACE("id " + std::to_string(id));
        const auto& names = one.attributes[id];
        // The attribute count separates the kinds: a door has 4, a zone 2 and a switch 1, while a
        // puzzle block has 5, an item 7 and a lock 8. The larger ones hold coordinates, which may
        // shift slightly through transforms and replayed clips, so only the small ones must match
        // as text.
        bool exact = names.size() <= 4;  // doors, zones, switches: no placement
        if (exact) {
            EXPECT_EQ(two.lines[id], one.lines[id]);
            continue;
        }
        pugi::xml_document d1, d2;
        d1.load_string(one.lines[id].c_str());
        d2.load_string(two.lines[id].c_str());
        for (const std::string& n : names) {
            float v1 = d1.first_child().attribute(n.c_str()).as_float();
            float v2 = d2.first_child().attribute(n.c_str()).as_float();
            if (n[0] == 'r') {
                // Angles are compared around the circle. For 359.999 and 0.001 the plain
                // difference is 359.998, and taking the smaller of that and 360 minus it gives
                // 0.002, within the limit.
                float diff = std::fmod(std::fabs(v1 - v2), 360.0f);
                EXPECT_LT(std::min(diff, 360 - diff), 1e-2f) << n;
            } else if (n != "id" && n != "puzzleID" && n != "lockState") {
                // The tolerance grows with the value: up to 100 it is 0.0001, while for 123456.7
                // it is about 0.12. A fixed tolerance would be too strict for the huge probe
                // coordinate.
                EXPECT_NEAR(v1, v2, std::max(1e-4f, std::fabs(v1) * 1e-6f)) << n;
            }
        }
    }
    EXPECT_EQ(two.lifesLine, one.lifesLine);
}

TEST_F(SaveTest, EveryFloatTheSaveWritesReadsBackBitForBit) {
    OpenLevel([] { Saved("Probe", 61, ObjectType::item); });
    Transform* probe = Get<Transform>("Probe");
    // A spread of magnitudes and mantissas, both signs.
    uint32_t bits = 0x00000001u;
    // The unsigned multiplication wraps modulo 2^32, so the sequence is well defined and the same
    // on every run. It begins at bit pattern 1, the smallest positive float.
    for (int i = 0; i < 400; ++i, bits = bits * 2654435761u + 12345u) {
        // Clears the lowest exponent bit. NaN and infinity need all eight exponent bits set, so
        // neither can occur: 0x7F800000, which is infinity, becomes 0x7F000000, a finite number.
        float v = std::bit_cast<float>(bits & 0xFF7FFFFFu);  // never NaN or infinite
        if (!std::isfinite(v)) continue;
        probe->SetPosition({v, -v, 0});
        pugi::xml_document doc;
        std::string fault;
        // Builds the document in memory only, which spares 400 file writes.
        ASSERT_TRUE(manager->BuildDocument(doc, fault)) << fault;
        pugi::xml_node e = doc.child("gen").find_child_by_attribute("instance", "id", "61");
        float x = 0;
        std::string_view t = e.attribute("x").value();
        // from_chars ignores the locale and rounds correctly, so a difference points to the
        // written text and not to the reading. If parsing fails, x keeps its 0.
        std::from_chars(t.data(), t.data() + t.size(), x);
        EXPECT_EQ(std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(v)) << t;
    }
}

TEST_F(SaveTest, AContinuedLevelRestoresEachKindAsItsStateSays) {
    // Two doors with bodies (one still held by a lock), and a zone whose two lists each unlock
    // a door, so what fired shows.
    struct Fixture {
        game::Door* freeDoor;
        game::Door* heldDoor;
        game::Door* onSave;
        game::Door* onEnter;
        game::TriggerEvents* zone;
    };
    // Shared because `extra` runs once in each run and overwrites the pointers. After Continue
    // they refer to the new level's objects; those of the first run are gone by then.
    auto fixture = std::make_shared<Fixture>();
    auto extra = [fixture] {
        fixture->freeDoor = Saved<game::Door>("FreeDoor", 71, ObjectType::door);
        fixture->heldDoor = Saved<game::Door>("HeldDoor", 72, ObjectType::door);
        // Both bodies start kinematic, so a door found non-kinematic after loading must have been
        // released by the load.
        for (game::Door* d : {fixture->freeDoor, fixture->heldDoor})
            d->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        fixture->heldDoor->locksCount = 1;
        // These two doors carry no save registration. Whatever unlocks them in the continued run
        // can only be one of the zone's events, never a restored door state.
        fixture->onSave = scenes::NewObject("OnSaveDoor")->AddComponent<game::Door>();
        fixture->onEnter = scenes::NewObject("OnEnterDoor")->AddComponent<game::Door>();
        fixture->onSave->locked = fixture->onEnter->locked = true;
        fixture->zone = Saved<game::TriggerEvents>("Zone", 73, ObjectType::triggerEvent);
        fixture->zone->OnSaveEvent.Bind(fixture->onSave, "UnlockDoor");
        fixture->zone->interactEvent.Bind(fixture->onEnter, "UnlockDoor");
    };
    OpenLevel(extra);
    fixture->zone->activated = true;
    game::Door* door = DoorNamed("questDoor");
    door->locked = false;
    door->InteractDoor(1);
    Get<game::Lock>("CupboardLatch")->UnlockLock();
    w->RunFor(1.5f);
    ASSERT_TRUE(manager->WriteSave());

    Continue(extra);
    // Looked up again, since the earlier pointer belonged to the ended run. The checks come right
    // after loading, while the replayed clips are still playing.
    door = DoorNamed("questDoor");
    EXPECT_EQ(door->animationDoor->playing(), "OpenB") << "state 2 replays the side-B clip";
    EXPECT_FALSE(fixture->freeDoor->GetComponent<Rigidbody>()->isKinematic)
        << "a door no lock holds swings free";
    EXPECT_TRUE(fixture->heldDoor->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(fixture->onSave->locked) << "a fired zone replays its save event";
    EXPECT_TRUE(fixture->onEnter->locked) << "and never its entry event";
    auto* latch = Get<game::Lock>("CupboardLatch");
    EXPECT_TRUE(latch->isOpen);
    EXPECT_FALSE(latch->GetComponent<Rigidbody>()->isKinematic) << "an open lock drops";
    EXPECT_TRUE(latch->lockAnimation->IsPlaying("LatchOpen"));
    EXPECT_EQ(DoorNamed("CupboardDrawer")->locksCount, 0);
    w->RunFor(1.5f);
    EXPECT_EQ(door->state, 2);
}

TEST_F(SaveTest, ElementsMatchByIdTheFirstOfTwoWinsAndObjectsWithoutOneGoAtTheFrameEnd) {
    OpenLevel();
    // Written by hand to hold what a save wouldn't produce: id 14 twice with different states, an
    // id no object has, and spaces around the lives. The state 7 under id 999 does no harm,
    // because no object takes that element.
    WriteText(SavePath(),
              "<gen>\n"
              "  <instance id=\"14\" locked=\"False\" state=\"1\" locks=\"0\" />\n"
              "  <instance id=\"14\" locked=\"true\" state=\"2\" locks=\"0\" />\n"
              "  <instance id=\"999\" locked=\"true\" state=\"7\" />\n"
              "  <instance id=\"51\" />\n"
              "  <lifes> 2 </lifes>\n"
              "</gen>\n");
    ASSERT_TRUE(manager->Load());
    EXPECT_EQ(DoorNamed("StudyTableDrawer")->state, 1);
    EXPECT_FALSE(DoorNamed("StudyTableDrawer")->locked) << "booleans in any case";
    EXPECT_EQ(gc->lifeCount, 2);
    // Every object without an element goes, consecutive ones too, once the frame ends.
    const char* gone[] = {"questKey",      "questKey2",    "questKey3", "LatchTool",    "questDoor",
                          "CupboardLatch", "PuzzleBlock0", "PuzzleGap", "StoreRoomHint"};
    // Destruction takes effect at the end of the frame, so the objects are still found before the
    // step and gone after it.
    for (const char* name : gone)
        EXPECT_TRUE(FindAny(name)) << name << " stays until the frame ends";
    w->Step();
    for (const char* name : gone)
        EXPECT_FALSE(FindAny(name)) << name;
    EXPECT_TRUE(FindAny("WetFloorSign"));
    EXPECT_TRUE(FindAny("StudyTableDrawer"));
    // Of the ids in the file only 14 and 51 belong to objects, so these two registrations remain.
    EXPECT_EQ(manager->objectsToSave.size(), 2u);
}

TEST_F(SaveTest, AUsedUpThingLeavesTheListAndStaysGoneInTheContinuedLevel) {
    OpenLevel();
    Object::Destroy(FindAny("questKey"));
    // The key leaves the manager's list only once its destruction has taken effect, so the frame
    // has to end before saving.
    w->Step();
    FileShape shape = ShapeOf(SaveText());
    // count is used because operator[] would insert an empty entry for the missing id.
    EXPECT_EQ(shape.attributes.count(1), 0u);
    EXPECT_EQ(shape.attributes.count(2), 1u);
    Continue();
    // The key is built again with the level and removed for want of an element, which takes until
    // the end of the frame.
    w->Step();
    EXPECT_FALSE(FindAny("questKey"));
    EXPECT_TRUE(FindAny("questKey2"));
}

TEST_F(SaveTest, OnlyLoadGameOneWithAFileLoads) {
    struct Case {
        const char* what;
        std::optional<int> loadGame;
        bool file;
        bool loads;
    } cases[] = {
        {"LoadGame 1 and a file", 1, true, true},
        {"LoadGame 1 without a file", 1, false, false},
        {"LoadGame 0 with a file", 0, true, false},
        {"no LoadGame with a file", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SavePath());
        // A file with lives but no instances makes loading visible twice: the lives become 1
        // instead of 3, and registered objects such as questKey are destroyed after the next step.
        if (c.file) WriteText(SavePath(), "<gen>\n  <lifes>1</lifes>\n</gen>\n");
        NewRun(c.loadGame);
        OpenLevel();
        EXPECT_EQ(gc->lifeCount, c.loads ? 1 : 3);
        EXPECT_EQ(w->LogContains("GameLoaded!"), c.loads);
        EXPECT_FALSE(w->LogContains("Save file not found!"));
        EXPECT_EQ(w->LogContains("save.xml"), false) << "nothing logged about the file";
        EXPECT_EQ(std::filesystem::exists(SavePath()), c.file) << "the file is kept";
        w->Step();
        EXPECT_EQ(FindAny("questKey") == nullptr, c.loads);
    }
    // Load itself says when there is no file.
    std::filesystem::remove(SavePath());
    // The manager here is that of the last case's run, which is still open. Calling Load directly
    // skips the LoadGame condition, so the message about the missing file can appear.
    EXPECT_FALSE(manager->Load());
    EXPECT_TRUE(w->LogContains("Save file not found!"));
}

TEST_F(SaveTest, AFileThatCannotBeUsedWholeIsMovedAsideAndNothingOfItIsApplied) {
    // A file as a save writes it, with one piece replaced.
    OpenLevel();
    const std::string good = SaveText();
    // Replaces the first occurrence in a copy of the good file. A piece that isn't found is
    // reported, since otherwise the case would quietly test an unchanged, valid file.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Must equal the saved text character for character, as the door cases below search for it.
    const std::string door14 = "<instance id=\"14\" locked=\"false\" state=\"0\" locks=\"0\" />";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not XML", "<gen><lifes>2</lifes>", "not well-formed XML"},
        {"empty", "", "not well-formed XML"},
        {"a doctype with an entity",
         "<!DOCTYPE gen [<!ENTITY two \"2\">]>\n<gen><lifes>&two;</lifes></gen>",
         "it declares a DOCTYPE"},
        {"an entity never declared", with("<lifes>3</lifes>", "<lifes>&two;</lifes>"),
         "is not a whole number"},
        {"another root", "<save><lifes>2</lifes></save>", "not <gen>"},
        {"two roots", good + "<gen />", "2 root elements"},
        {"no lives", with("<lifes>3</lifes>", ""), "0 lifes elements"},
        {"two lives", with("<lifes>3</lifes>", "<lifes>2</lifes><lifes>2</lifes>"),
         "2 lifes elements"},
        {"no lives left", with("<lifes>3</lifes>", "<lifes>0</lifes>"), "from 1 to 3"},
        {"more lives than the level starts with", with("<lifes>3</lifes>", "<lifes>4</lifes>"),
         "from 1 to 3"},
        {"lives not a number", with("<lifes>3</lifes>", "<lifes>3.5</lifes>"),
         "not a whole number"},
        {"door state 3",
         with(door14, "<instance id=\"14\" locked=\"false\" state=\"3\" locks=\"0\" />"),
         "door state 3"},
        {"negative locks",
         with(door14, "<instance id=\"14\" locked=\"false\" state=\"0\" locks=\"-1\" />"),
         "-1 locks"},
        {"a boolean by another name",
         with(door14, "<instance id=\"14\" locked=\"yes\" state=\"0\" locks=\"0\" />"),
         "not true or false"},
        {"an attribute missing",
         with(door14, "<instance id=\"14\" locked=\"false\" state=\"0\" />"), "has no locks"},
        {"a float that is not a number", with("x=\"-7\"", "x=\"NaN\""), "not a finite number"},
        {"a float too large for a single", with("x=\"-7\"", "x=\"1e39\""), "not a finite number"},
        {"a block in a slot the puzzle has not", with("puzzleID=\"0\"", "puzzleID=\"9\""),
         "slot 9"},
        {"an id that is not a number", with("<instance id=\"51\"", "<instance id=\"5x\""),
         "not a whole number"},
        {"an element a save never writes", with("<lifes>", "<player /><lifes>"), "<player>"},
    };
    // Counts the files already moved aside, because earlier ones are never overwritten: the first
    // becomes save.xml.bad, the second save.xml.bad.1, the third save.xml.bad.2.
    int asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written while the previous run is still open; Continue then ends that run and starts one
        // that finds this text.
        WriteText(SavePath(), c.text);
        Continue();
        EXPECT_FALSE(w->LogContains("GameLoaded!"));
        EXPECT_EQ(w->LogCount("cannot be used ("), 1);
        EXPECT_TRUE(w->LogContains(c.reason)) << "the reason is said";
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        std::string aside = asides == 0 ? "save.xml.bad" : "save.xml.bad." + std::to_string(asides);
        ++asides;
        EXPECT_EQ(Read(dir.path() / aside), c.text) << "kept whole beside";
        EXPECT_EQ(gc->lifeCount, 3);
        EXPECT_EQ(DoorNamed("StudyTableDrawer")->state, 0);
        // Objects without an element would disappear only now, so checking for the key before this
        // step would prove nothing.
        w->Step();
        EXPECT_TRUE(FindAny("questKey")) << "nothing destroyed";
    }
    // A file too large for a save is not read at all.
    WriteText(SavePath(), "<gen>" + std::string(game::SaveGameManager::kMaxFileBytes, ' ') +
                              "<lifes>1</lifes></gen>");
    // The padding alone is as long as the limit, so the tags push the file over it. The content is
    // otherwise a valid save with 1 life, so the 3 lives below show that its size kept it out.
    Continue();
    EXPECT_TRUE(w->LogContains("larger than"));
    EXPECT_EQ(gc->lifeCount, 3);
}

TEST_F(SaveTest, AFailedSaveKeepsTheOldFileStoresNothingAndStaysInTheLevel) {
    OpenLevel([] { Saved("Probe", 61, ObjectType::item); });
    const std::string old = SaveText();
    // Set to 0 so that a failed save storing 1 would be noticed; the successful save at the end
    // does store 1.
    PlayerPrefs::SetInt("HasSaveGame", 0);
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* line;
    } cases[] = {
        {"the write fails", [] { fileFaults().failBeforeRename = true; },
         "Could not write the file"},
        {"nothing can be written", [] { fileFaults().failAll = true; }, "Could not write the file"},
        {"a position flung to NaN",
         [] {
             FindAny("Probe")->transform()->SetPosition({std::nanf(""), 0, 0});
         },
         "The game was not saved: the x of 'Probe' is NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two of the cases log the same line, so each one checks for an increase of one and not
        // for a total.
        int before = w->LogCount(c.line);
        gc->PauseGame();
        c.fault();
        manager->Save();
        // The fault switches are shared by the whole process. They are cleared before the next
        // step, and the probe's position after them, so that one case's fault can't spoil the next
        // save.
        fileFaults() = {};
        FindAny("Probe")->transform()->SetPosition({});
        w->Step();
        EXPECT_EQ(w->LogCount(c.line), before + 1) << "one error line";
        EXPECT_EQ(Read(SavePath()), old);
        EXPECT_EQ(PlayerPrefs::GetInt("HasSaveGame"), 0);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
        EXPECT_EQ(FindAny("popupText")->GetComponent<Text>()->text, "Could not save the game.");
        gc->PauseGame();
    }
    // Once the fault is gone the save goes through and leaves for the menu.
    manager->Save();
    // The change to the menu shows once the frame has run, so the active scene is checked after
    // this step.
    w->Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HasSaveGame"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(SaveTest, ObjectsTheSaveCannotTakeAreSkippedWithAWarning) {
    // Both use the default T, so they are registered as a door and a lock without having either
    // component.
    OpenLevel([] {
        Saved("DoorWithoutDoor", 81, ObjectType::door);
        Saved("LockWithoutLock", 82, ObjectType::locks);
    });
    FileShape shape = ShapeOf(SaveText());
    EXPECT_EQ(shape.attributes.count(81), 0u);
    EXPECT_EQ(shape.attributes.count(82), 0u);
    EXPECT_TRUE(w->LogContains("'DoorWithoutDoor' is saved as a Door but has no Door"));
    EXPECT_TRUE(w->LogContains("'LockWithoutLock' is saved as a Lock but has no Lock"));
    // Without a manager in the scene an object is simply not saved.
    w.reset();
    // A separate world with a single object, built only after the fixture's world has ended, so
    // that no manager from the level can be found.
    TestWorld alone;
    alone.LoadFixture([](Scene&) { Saved("Lonely", 1, ObjectType::switchable); });
    EXPECT_TRUE(alone.LogContains("'Lonely' has an ObjectSaveID but the scene has no"));
}

TEST_F(SaveTest, ARestoredPuzzleKeepsItsLayoutWhereItsStartWouldShuffle) {
    // A 2 x 2 puzzle that shuffles at start, its blocks saved.
    auto puzzle = [] {
        GameObject* frame = scenes::NewObject("SmallPuzzle");
        frame->transform()->SetPosition({0, 40, 0});
        auto* p = frame->AddComponent<game::Puzzle>();
        p->randomize = true;
        for (int i = 0; i < 4; ++i) {
            GameObject* g = scenes::NewObject("Small" + std::to_string(i), frame->transform());
            // Slots run left to right, then down: slot 1 is at (0.25, 0) and slot 3 at (0.25,
            // -0.25).
            g->transform()->SetLocalPosition(
                {0.25f * static_cast<float>(i % 2), -0.25f * static_cast<float>(i / 2), 0});
            auto* s = g->AddComponent<game::ObjectSaveID>();
            s->objectID = 90 + i;
            s->objectType = ObjectType::puzzle;
            auto* b = g->AddComponent<game::PuzzleBlock>();
            b->puzzle = p;
            b->ID = i;
            p->blocks.push_back(b);
        }
        p->emptyPuzzle = p->blocks.back();
        // Unsolved: block 2 and the gap change places.
        std::swap(p->blocks[2]->ID, p->blocks[3]->ID);
        // IDs and positions have to be exchanged together, because a block's ID names the slot it
        // stands in. Afterwards block 2 has ID 3 and the gap has ID 2, each at the matching place.
        Vector3 at = p->blocks[2]->transform()->localPosition();
        p->blocks[2]->transform()->SetLocalPosition(p->blocks[3]->transform()->localPosition());
        p->blocks[3]->transform()->SetLocalPosition(at);
    };
    OpenLevel(puzzle);
    auto layout = [this] {
        std::vector<std::pair<int, Vector3>> out;
        for (int i = 0; i < 4; ++i) {
            GameObject* g = FindAny("Small" + std::to_string(i));
            out.emplace_back(g->GetComponent<game::PuzzleBlock>()->ID, g->transform()->position());
        }
        return out;
    };
    // One move more, so the saved layout is not the one the start shuffled to.
    auto* p = Get<game::Puzzle>("SmallPuzzle");
    // Pressing a block that isn't beside the gap, or the gap itself, changes nothing. The loop
    // therefore tries one after another until an ID changes, and stops there so that exactly one
    // move is made.
    for (const auto& b : p->blocks) {
        int was = b->ID;
        b->PuzzleMoveBlock();
        if (b->ID != was) break;
    }
    auto saved = layout();
    ASSERT_TRUE(manager->WriteSave());
    Continue(puzzle);
    // The continued puzzle is again unsolved with randomize set, so a shuffle after the restore
    // would show as other IDs and positions.
    EXPECT_EQ(layout(), saved);
}

// Writers in several processes, killed at random while they save: the file is always one
// writer's whole save.
testing_support::TornWriteFile SaveFile() {
    static constexpr int kDoors = 12;
    testing_support::TornWriteFile f;
    f.name = "save.xml";
    // Never returns; the process running it is ended from outside, possibly in the middle of a
    // write.
    f.writeForever = [](const std::filesystem::path& data, long first) {
        TestWorld w(data);
        w.LoadFixture([](Scene&) {
            GameObject* g = scenes::NewObject("GameControll");
            // The controller lends its lives; its level start is not wanted here.
            g->AddComponent<game::GameControll>()->SetEnabled(false);
            g->AddComponent<game::SaveGameManager>();
            for (int i = 0; i < kDoors; ++i)
                Saved<game::Door>("Door" + std::to_string(i), i + 1, ObjectType::door);
        });
        auto* manager = FindObjectOfType<game::SaveGameManager>();
        auto doors = FindObjectsOfType<game::Door>();
        // Each save writes one number into the locks of all doors. A file mixing parts of two
        // saves would then hold two different numbers, which versionOf detects.
        for (long v = first;; ++v) {
            for (game::Door* d : doors)
                d->locksCount = static_cast<int>(v);
            manager->WriteSave();
        }
    };
    // Returns a version only for a whole save. Twelve doors with 7 locks give 7; a door with 8
    // among them, a missing door or text that doesn't parse gives nothing.
    f.versionOf = [](const std::string& text) -> std::optional<long> {
        pugi::xml_document doc;
        if (!doc.load_string(text.c_str())) return {};
        pugi::xml_node gen = doc.child("gen");
        if (!gen.child("lifes")) return {};
        std::optional<long> version;
        int doors = 0;
        for (pugi::xml_node e : gen.children("instance")) {
            // A missing locks attribute reads as -1 and is rejected, since the fixture's count
            // starts from the given first version.
            long v = e.attribute("locks").as_llong(-1);
            if (v < 0 || (version && *version != v)) return {};
            version = v;
            ++doors;
        }
        if (doors != kDoors) return {};
        return version;
    };
    return f;
}

TEST(SaveFileTest, WritersInSeveralProcessesKilledAtRandomNeverLeaveATornSave) {
    TempDir dir;
    testing_support::TornWriteResult r = testing_support::RunTornWriteTrial(dir.path(), SaveFile());
    // Without this, a trial that read no files at all would pass the next comparison as 0 equal to
    // 0. The check on kills likewise makes sure that writers really were interrupted.
    EXPECT_GT(r.whole, 0);
    EXPECT_EQ(r.whole, r.reads) << "first torn text: " << r.firstBad;
    EXPECT_GT(r.kills, 0);
    EXPECT_TRUE(r.last) << "the file after the last kill is whole";
}

}  // namespace
}  // namespace gameplay_tests
