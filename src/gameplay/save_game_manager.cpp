/*
 * Turns the registered objects and the lives left into an XML document and back. Saving builds the
 * document in memory, writes it, and leaves for the menu only if the write succeeded. Loading
 * checks size, syntax and root element, then reads the values into a plan with one entry per
 * registered object. Only a plan without a fault is applied, so a refused file changes nothing in
 * the level. Positions are set last, after the doors, since an object under a door with a playing
 * clip has to wait for that clip.
 */
#include "gameplay/save_game_manager.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "gameplay/door.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/object_save_id.hpp"
#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/trigger_events.hpp"

namespace game {

using namespace platform;

namespace {

constexpr const char* kLoadGameKey = "LoadGame";

// ---- Reading values: invariant numbers (e or E, a sign, spaces around), booleans by name in
// any case.

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    size_t first = s.find_first_not_of(space);
    // Blank text has no first character to cut from; without this return, substr would throw on
    // npos.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string_view Unsigned(std::string_view s) {
    s = Trim(s);
    // std::from_chars takes a minus but no plus, so one leading plus is dropped: "+5" becomes "5".
    // "+-5" keeps its plus and is then refused by the parser, as is a lone "+".
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// The number must fill the trimmed text: "12" passes, "12a" stops at the letter and fails, and a
// value too large for int fails through `ec`. `out` may already be written when the result is
// false, as with "12a", so callers must test the result first.
bool ParseInt(std::string_view text, int& out) {
    std::string_view s = Unsigned(text);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view text, float& out) {
    std::string_view s = Unsigned(text);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // std::from_chars also accepts "inf" and "nan", hence the finite test on top of the same
    // whole-text rule as ParseInt.
    return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() &&
           std::isfinite(out);
}

bool ParseBool(std::string_view text, bool& out) {
    std::string_view s = Trim(text);
    auto is = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        // The words compared with must be lower case, since only the text is folded. The cast
        // keeps bytes above 127 from reaching tolower as negative values, which is undefined.
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
        return true;
    };
    if (is("true")) return out = true, true;
    if (is("false")) return out = false, true;
    return false;
}

// One element's values, read and checked for the kind of the object it restores.
struct Restore {
    // Keep is the default, so an entry the checking pass skips leaves its object as the level has
    // it.
    enum class Action { Keep, Destroy, Apply } action = Action::Keep;
    ObjectType kind = ObjectType::switchable;
    Vector3 position, angles;
    bool flag = false;  // door locked, lock open, zone fired
    int state = 0;      // door state, or the block's slot
    int locks = 0;
};

// Reads the attributes of `e` that its kind needs into `r`; the first that fails names the
// fault.
class ElementReader {
  public:
    ElementReader(pugi::xml_node e, int id) : e_(e), id_(id) {}
    const std::string& fault() const { return fault_; }
    bool Float(const char* name, float& out) {
        return Read(name, "a finite number",
                    [&](std::string_view t) { return ParseFloat(t, out); });
    }
    bool Int(const char* name, int& out) {
        return Read(name, "a whole number", [&](std::string_view t) { return ParseInt(t, out); });
    }
    bool Bool(const char* name, bool& out) {
        return Read(name, "true or false", [&](std::string_view t) { return ParseBool(t, out); });
    }
    bool Vector(const char* x, const char* y, const char* z, Vector3& out) {
        // Reading stops at the first bad axis, so the fault names that one and a later axis cannot
        // overwrite it.
        return Float(x, out.x) && Float(y, out.y) && Float(z, out.z);
    }
    // Returns false so that a caller can record the reason and fail in one expression.
    bool Fail(const std::string& why) {
        fault_ = "the instance " + std::to_string(id_) + " " + why;
        return false;
    }

  private:
    template <class Parse>
    bool Read(const char* name, const char* what, Parse parse) {
        // A missing attribute and an unreadable one get different reasons; without the first test,
        // a missing one would be reported as an empty value.
        pugi::xml_attribute a = e_.attribute(name);
        if (!a) return Fail(std::string("has no ") + name);
        if (!parse(a.value()))
            return Fail(std::string("has ") + name + " \"" + a.value() + "\", not " + what);
        return true;
    }
    pugi::xml_node e_;
    int id_;
    std::string fault_;
};

// The slot numbers a block of `block`'s puzzle may hold: the ones its blocks and gap carry
// now, since moves only swap them.
std::set<int> SlotsOf(const PuzzleBlock* block) {
    // The block's own number goes in first, so a block without a puzzle may still be restored to
    // the slot it has. Blocks numbered 0, 1, 2 with a gap numbered 3 give the set 0 to 3, and a
    // saved 4 is refused.
    std::set<int> slots{block->ID};
    if (const Puzzle* puzzle = block->puzzle.get()) {
        for (const auto& b : puzzle->blocks)
            if (b) slots.insert(b->ID);
        if (puzzle->emptyPuzzle) slots.insert(puzzle->emptyPuzzle->ID);
    }
    return slots;
}

// The door nearest above `t` (not on its own object), whose clip may carry it.
Door* DoorAbove(const Transform* t) {
    // The search begins at the parent, so a door is not held to be carried by its own clip.
    for (Transform* p = t->parent(); p; p = p->parent())
        if (Door* d = p->gameObject()->GetComponent<Door>()) return d;
    return nullptr;
}

}  // namespace

const MethodTable& SaveGameManager::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"Save", &SaveGameManager::Save},
                                       {"Load", &SaveGameManager::Load},
                                   });
    return table;
}

void SaveGameManager::Awake() {
    path = Application::persistentDataPath() + "/save.xml";
    gameControll = GetComponent<GameControll>();
    // Taken here because a load later overwrites lifeCount, and the upper limit for saved lives
    // must stay the level's own.
    if (const GameControll* gc = gameControll.get()) levelLives_ = gc->lifeCount;
}

void SaveGameManager::Start() {
    if (PlayerPrefs::HasKey(kLoadGameKey) && PlayerPrefs::GetInt(kLoadGameKey) == 1 &&
        File::Exists(path)) {
        if (Load()) Debug::Log("GameLoaded!");
    }
}

bool SaveGameManager::BuildDocument(pugi::xml_document& doc, std::string& fault) const {
    pugi::xml_node gen = doc.append_child("gen");
    for (const auto& ref : objectsToSave) {
        const ObjectSaveID* id = ref.get();
        // A null reference writes no element. When the level is loaded again, a registered object
        // without an element is destroyed, which is how a thing used up before the save stays
        // gone.
        if (!id) continue;
        std::string f;
        id->GetElement(gen, &f);
        // The first value that cannot be written abandons the whole document; an instance left out
        // would read as a destroyed object on load.
        if (!f.empty()) {
            fault = f;
            return false;
        }
    }
    const GameControll* gc = gameControll.get();
    if (!gc) {
        fault = "the level has no game controller to take the lives from";
        return false;
    }
    // LoadSceneData requires exactly one of these elements, so the lives are written once, outside
    // the object loop.
    gen.append_child("lifes").text() = gc->lifeCount;
    return true;
}

bool SaveGameManager::WriteSave() {
    pugi::xml_document doc;
    std::string fault;
    // The document is complete before the file is touched, so a fault here leaves an earlier save
    // as it was.
    if (!BuildDocument(doc, fault)) {
        Debug::LogError("The game was not saved: " + fault + ".");
        return false;
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The write logs its own error line when it fails.
    if (!File::WriteAllText(path, text.str())) return false;
    Debug::Log(path);
    return true;
}

void SaveGameManager::Save() {
    if (WriteSave()) {
        // The controller is present on this path: BuildDocument fails without one. The failure
        // path below has no such guarantee and tests for it.
        gameControll->MainMenuExit(1);
        return;
    }
    // Nothing stored: the menu must not offer a continue of a save that is not there.
    if (GameControll* gc = gameControll.get()) gc->SpecificText("Could not save the game.");
}

// Three outcomes return false: no file, which is only logged; a file that cannot be read, which
// stays in place; and a file whose content is unusable, which goes through `damaged` and is moved
// aside so that the next start does not meet it again.
bool SaveGameManager::Load() {
    if (!File::Exists(path)) {
        Debug::Log("Save file not found!");
        return false;
    }
    auto damaged = [this](const std::string& why) {
        std::filesystem::path aside = MoveAside(path);
        Debug::LogError("The save file " + path + " cannot be used (" + why + "); " +
                        (aside.empty() ? std::string("it could not be moved aside")
                                       : "it was moved to " + aside.string()) +
                        ", and the level starts fresh.");
        return false;
    };
    std::error_code ec;
    // When the size cannot be had, file_size returns the largest value of its type, which would
    // pass as too large; `!ec` keeps such a file from being moved aside. The limit is 1048576
    // bytes, and a file of just that size is still accepted.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec)
        return damaged("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::string error;
    // The limit is given again because the size test above lets a file through when its size is
    // unknown.
    std::optional<std::string> text = ReadWholeFile(path, &error, kMaxFileBytes);
    if (!text) {
        Debug::LogError("Could not read the save file " + path + " (" + error +
                        "); the level starts fresh.");
        return false;
    }
    pugi::xml_document doc;
    // Doctypes are kept as nodes only to be refused; entities beyond the predefined ones and
    // character references are never expanded.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed)
        return damaged(std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                       std::to_string(parsed.offset));
    // pugixml parses several top-level elements without an error, so they are counted here;
    // document_element would otherwise take the first and ignore the rest.
    int elements = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_doctype) return damaged("it declares a DOCTYPE");
        if (n.type() == pugi::node_element) ++elements;
    }
    if (elements != 1) return damaged("it has " + std::to_string(elements) + " root elements");
    std::string fault;
    // Passing `fault` makes LoadSceneData hand the reason back instead of logging it, so the
    // failure yields one error line, from `damaged`.
    if (!LoadSceneData(doc.document_element(), &fault)) return damaged(fault);
    return true;
}

pugi::xml_node SaveGameManager::CheckObjectID(int i, pugi::xml_node root) const {
    // An index outside the list throws from `at`; the null test covers an entry whose object is
    // gone.
    const ObjectSaveID* id = objectsToSave.at(static_cast<size_t>(i)).get();
    if (!id) return {};
    for (pugi::xml_node e : root.children("instance")) {
        int value = 0;
        // Ids are compared as numbers, so "07" matches 7. With duplicate ids the first element in
        // document order wins. The parse result is tested because a caller other than
        // LoadSceneData may pass a root whose ids were not checked.
        if (ParseInt(e.attribute("id").value(), value) && value == id->objectID) return e;
    }
    return {};
}

// Works in two passes over the registered objects. The first fills `plan` and may return a fault
// at any point, having changed nothing; the second applies the plan and has no failure return. A
// new check belongs in the first pass, or a bad file could leave the level half restored.
bool SaveGameManager::LoadSceneData(pugi::xml_node root, std::string* fault) {
    auto fail = [fault](const std::string& why) {
        if (fault)
            *fault = why;
        else
            Debug::LogError("The save data cannot be used: " + why + "; nothing was restored.");
        return false;
    };
    // ---- The whole document is checked before anything changes.
    if (std::string(root.name()) != "gen")
        return fail("its root is <" + std::string(root.name()) + ">, not <gen>");
    GameControll* gc = gameControll.get();
    if (!gc) return fail("the level has no game controller to give the lives to");
    int lifes = 0, lifesElements = 0;
    for (pugi::xml_node e : root.children()) {
        // Text and other nodes between the elements are passed over; only elements are held to the
        // names a save writes.
        if (e.type() != pugi::node_element) continue;
        std::string name = e.name();
        if (name == "lifes") {
            ++lifesElements;
            if (!ParseInt(e.child_value(), lifes))
                return fail("its lifes \"" + std::string(e.child_value()) +
                            "\" is not a whole number");
        } else if (name == "instance") {
            int id = 0;
            // Ids are checked for all instances, even those that match no registered object, since
            // CheckObjectID would silently skip an unreadable id and its object would then be
            // destroyed.
            if (!ParseInt(e.attribute("id").value(), id))
                return fail("an instance has the id \"" + std::string(e.attribute("id").value()) +
                            "\", not a whole number");
        } else {
            return fail("it has an element <" + name + "> that a save never writes");
        }
    }
    if (lifesElements != 1)
        return fail("it has " + std::to_string(lifesElements) + " lifes elements, not one");
    // With 3 lives at the level's start, 1 to 3 are accepted and 0 or 4 refuses the file.
    if (lifes < 1 || lifes > levelLives_)
        return fail("its lifes " + std::to_string(lifes) + " is not from 1 to " +
                    std::to_string(levelLives_));

    // Entry i belongs to objectsToSave[i] in both passes, so the list must not be reordered or
    // resized in between.
    std::vector<Restore> plan(objectsToSave.size());
    for (size_t i = 0; i < objectsToSave.size(); ++i) {
        const ObjectSaveID* id = objectsToSave[i].get();
        if (!id) continue;
        pugi::xml_node e = CheckObjectID(static_cast<int>(i), root);
        Restore& r = plan[i];
        if (!e) {
            // No element means that the object was already gone when the file was written.
            r.action = Restore::Action::Destroy;
            continue;
        }
        r.kind = id->objectType;
        ElementReader read(e, id->objectID);
        // Used when the scene object lacks the component its kind needs. That is no fault of the
        // file, so it logs a warning and the `continue` after it leaves the entry at Keep, while
        // the rest of the file is still used.
        auto missing = [&](const char* component) {
            Debug::LogWarning("'" + id->name() + "' is saved as a " + component + " but has no " +
                              component + "; it is not restored.");
            return true;
        };
        bool ok = true;
        switch (id->objectType) {
            case ObjectType::item:
                ok = read.Vector("x", "y", "z", r.position) &&
                     read.Vector("rx", "ry", "rz", r.angles);
                break;
            case ObjectType::door:
                if (!id->GetComponent<Door>()) {
                    missing("Door");
                    continue;
                }
                ok = read.Bool("locked", r.flag) && read.Int("state", r.state) &&
                     read.Int("locks", r.locks);
                // Range tests run only after a successful read; otherwise they would judge default
                // values and replace the first reason.
                if (ok && (r.state < 0 || r.state > 2))
                    ok = read.Fail("has the door state " + std::to_string(r.state) +
                                   ", not 0, 1 or 2");
                if (ok && r.locks < 0) ok = read.Fail("has " + std::to_string(r.locks) + " locks");
                break;
            // This kind has no values to read: having an element is enough to spare the object
            // from destruction, and the applying pass does nothing more for it.
            case ObjectType::switchable:
                break;
            case ObjectType::puzzle: {
                const PuzzleBlock* block = id->GetComponent<PuzzleBlock>();
                if (!block) {
                    missing("PuzzleBlock");
                    continue;
                }
                ok = read.Vector("x", "y", "z", r.position) && read.Int("puzzleID", r.state);
                // A slot from outside the puzzle's set would match no home slot, and CheckBlocks
                // could then never succeed.
                if (ok && !SlotsOf(block).count(r.state))
                    ok = read.Fail("has the slot " + std::to_string(r.state) +
                                   ", which its puzzle does not have");
                break;
            }
            case ObjectType::locks:
                if (!id->GetComponent<Lock>()) {
                    missing("Lock");
                    continue;
                }
                ok = read.Vector("x", "y", "z", r.position) &&
                     read.Vector("rx", "ry", "rz", r.angles) && read.Bool("lockState", r.flag);
                break;
            case ObjectType::triggerEvent:
                if (!id->GetComponent<TriggerEvents>()) {
                    missing("TriggerEvents");
                    continue;
                }
                ok = read.Bool("state", r.flag);
                break;
            default:
                continue;
        }
        if (!ok) return fail(read.fault());
        r.action = Restore::Action::Apply;
    }

    // ---- Applying: lives, then every object in list order. Destruction takes effect at the
    // frame's end, so the list stays as it is during the loop.
    gc->lifeCount = lifes;
    Debug::Log(std::to_string(lifes));
    struct Placement {
        Transform* target;
        Vector3 position, angles;
        bool withAngles;
    };
    // Collected rather than set at once, because a door later in the list may start a clip that
    // moves an object restored earlier. Whether a clip is playing is known only after the loop.
    std::vector<Placement> placements;
    for (size_t i = 0; i < plan.size(); ++i) {
        ObjectSaveID* id = objectsToSave[i].get();
        const Restore& r = plan[i];
        if (!id || r.action == Restore::Action::Keep) continue;
        if (r.action == Restore::Action::Destroy) {
            Object::Destroy(id->gameObject());
            continue;
        }
        switch (r.kind) {
            case ObjectType::item:
                placements.push_back({id->transform(), r.position, r.angles, true});
                break;
            case ObjectType::door: {
                Door* door = id->GetComponent<Door>();
                // The saved values must be in place before LoadState is called, so that it acts on
                // them and not on the level's own.
                door->locked = r.flag;
                door->state = r.state;
                door->locksCount = r.locks;
                door->LoadState();
                break;
            }
            case ObjectType::puzzle: {
                auto* block = id->GetComponent<PuzzleBlock>();
                // A block's element holds no rotation; the empty angles are a filler that
                // `withAngles` false keeps from being used.
                placements.push_back({id->transform(), r.position, {}, false});
                block->ID = r.state;
                // Puzzle::Start shuffles only while this flag is false, so the saved layout
                // survives if this load runs before it; the execution order of this component sees
                // to that.
                if (Puzzle* puzzle = block->puzzle.get()) puzzle->blocksRestored = true;
                break;
            }
            case ObjectType::locks: {
                auto* lock = id->GetComponent<Lock>();
                placements.push_back({id->transform(), r.position, r.angles, true});
                lock->isOpen = r.flag;
                // Only an open lock repeats its unlocking; a closed one keeps the state the level
                // gave it.
                if (lock->isOpen) lock->UnlockEvent();
                break;
            }
            case ObjectType::triggerEvent: {
                auto* trigger = id->GetComponent<TriggerEvents>();
                trigger->activated = r.flag;
                trigger->LoadState();
                break;
            }
            default:
                break;
        }
    }
    // A thing inside a drawer moves with it: when the drawer replays its open clip, the saved
    // placement (taken with the drawer open) is given once the clip has carried it there.
    for (const Placement& p : placements) {
        Door* door = DoorAbove(p.target);
        Animation* clip = door ? door->animationDoor.get() : nullptr;
        // PlaceAfterClip sets a rotation in any case, so an object without saved angles passes the
        // ones it has now, before the clip turns it.
        Vector3 angles = p.withAngles ? p.angles : p.target->eulerAngles();
        if (clip && clip->isPlaying()) {
            // The present parent goes along so that the coroutine can tell whether the object was
            // moved elsewhere during the clip.
            StartCoroutine(PlaceAfterClip(clip, p.target, p.target->parent(), p.position, angles));
        } else {
            p.target->SetPosition(p.position);
            if (p.withAngles) p.target->SetEulerAngles(p.angles);
        }
    }
    return true;
}

Routine SaveGameManager::PlaceAfterClip(Ref<Animation> clip, Ref<Transform> target,
                                        Ref<Transform> parent, Vector3 position, Vector3 angles) {
    // The references outlive the wait and are tested when used: a clip that is gone ends the wait
    // as a finished one does, and a target that is gone ends the coroutine below.
    auto playing = [clip] { return clip && clip->isPlaying(); };
    co_await WaitWhile(playing);
    // Taken into a hand (or moved elsewhere) meanwhile: the hand's placement holds.
    Transform* t = target.get();
    if (!t || t->parent() != parent.get()) co_return;
    t->SetPosition(position);
    t->SetEulerAngles(angles);
}

}  // namespace game
