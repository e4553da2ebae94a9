/*
 * Enrols an object in the save manager's list for as long as it lives and turns its state into one
 * XML element. Awake adds the entry and OnDestroy takes it out again. GetElement works in two
 * passes: it first finds the component the object's kind needs, and only then appends and fills
 * the element. A value that cannot be written makes it take the element back out, so the save
 * holds no half-filled entries.
 */
#include "gameplay/object_save_id.hpp"

#include <algorithm>
#include <cmath>

#include "gameplay/door.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/save_game_manager.hpp"
#include "gameplay/trigger_events.hpp"

namespace game {

using namespace platform;

namespace {

// Float attributes are written only when finite: a body flung to NaN makes no save.
bool AddFloat(pugi::xml_node e, const char* name, float v, const std::string& owner,
              std::string* fault) {
    if (!std::isfinite(v)) {
        // The message is optional, but the false result is returned either way and is what stops
        // the element.
        if (fault)
            *fault = "the " + std::string(name) + " of '" + owner + "' is " +
                     FloatToInvariantString(v) + ", not a finite number";
        return false;
    }
    e.append_attribute(name) = FloatToInvariantString(v).c_str();
    return true;
}

bool AddPosition(pugi::xml_node e, const Transform* t, const std::string& owner,
                 std::string* fault) {
    Vector3 p = t->position();
    // The chain stops at the first bad coordinate. With y not finite, x is already written,
    // `fault` names y and z is not tried, so the caller has to discard the element on false.
    return AddFloat(e, "x", p.x, owner, fault) && AddFloat(e, "y", p.y, owner, fault) &&
           AddFloat(e, "z", p.z, owner, fault);
}

bool AddAngles(pugi::xml_node e, const Transform* t, const std::string& owner, std::string* fault) {
    Vector3 r = t->eulerAngles();
    return AddFloat(e, "rx", r.x, owner, fault) && AddFloat(e, "ry", r.y, owner, fault) &&
           AddFloat(e, "rz", r.z, owner, fault);
}

const char* Bool(bool v) {
    return v ? "true" : "false";
}

}  // namespace

void ObjectSaveID::Awake() {
    saveManager = FindObjectOfType<SaveGameManager>();
    if (SaveGameManager* m = saveManager.get()) {
        m->objectsToSave.emplace_back(this);
    } else {
        Debug::LogWarning("'" + name() + "' has an ObjectSaveID but the scene has no " +
                          "SaveGameManager; it is not saved.");
    }
}

void ObjectSaveID::OnDestroy() {
    SaveGameManager* m = saveManager.get();
    if (!m) {
        if (saveManager.life())
            Debug::LogWarning("The SaveGameManager went before '" + name() +
                              "'; nothing to leave.");
        return;
    }
    auto& list = m->objectsToSave;
    // Takes out the entries that point at this object and keeps the rest in order; when there is
    // no match the list is unchanged.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<ObjectSaveID>& r) { return r.get() == this; }),
               list.end());
}

pugi::xml_node ObjectSaveID::GetElement(pugi::xml_node gen, std::string* fault) const {
    // Logs the absent component and hands back an empty node, so each case below can warn and
    // leave in one statement.
    auto missing = [this](const char* component) {
        Debug::LogWarning("'" + name() + "' is saved as a " + component + " but has no " +
                          component + "; it is left out of the save.");
        return pugi::xml_node();
    };
    // What each kind needs, found before anything is appended.
    const Door* door = nullptr;
    const PuzzleBlock* block = nullptr;
    const Lock* lock = nullptr;
    const TriggerEvents* trigger = nullptr;
    // First pass: nothing has been added to `gen` yet, so the returns in this switch need no
    // cleanup. An item needs only its transform and a switchable only its id, so neither looks for
    // a component.
    switch (objectType) {
        case ObjectType::item:
        case ObjectType::switchable:
            break;
        case ObjectType::door:
            if (!(door = GetComponent<Door>())) return missing("Door");
            break;
        case ObjectType::puzzle:
            if (!(block = GetComponent<PuzzleBlock>())) return missing("PuzzleBlock");
            break;
        case ObjectType::locks:
            if (!(lock = GetComponent<Lock>())) return missing("Lock");
            break;
        case ObjectType::triggerEvent:
            if (!(trigger = GetComponent<TriggerEvents>())) return missing("TriggerEvents");
            break;
        // The kind comes from scene data and may hold a number outside the enum.
        default:
            return {};
    }
    pugi::xml_node e = gen.append_child("instance");
    e.append_attribute("id") = objectID;
    const Transform* t = transform();
    bool ok = true;
    // Second pass: the pointer that belongs to this kind is known to be set, so the cases use it
    // without a test. A new kind needs a case in both switches.
    switch (objectType) {
        case ObjectType::item:
            ok = AddPosition(e, t, name(), fault) && AddAngles(e, t, name(), fault);
            break;
        case ObjectType::door:
            e.append_attribute("locked") = Bool(door->locked);
            e.append_attribute("state") = door->state;
            e.append_attribute("locks") = door->locksCount;
            break;
        case ObjectType::puzzle:
            ok = AddPosition(e, t, name(), fault);
            e.append_attribute("puzzleID") = block->ID;
            break;
        case ObjectType::locks:
            ok = AddPosition(e, t, name(), fault) && AddAngles(e, t, name(), fault);
            e.append_attribute("lockState") = Bool(lock->isOpen);
            break;
        case ObjectType::triggerEvent:
            e.append_attribute("state") = Bool(trigger->activated);
            break;
        // A switchable ends up here: its element carries the id and nothing more.
        default:
            break;
    }
    if (!ok) {
        // The element already hangs in the tree with some attributes written; removing it leaves
        // `gen` as it was before the call.
        gen.remove_child(e);
        return {};
    }
    return e;
}

}  // namespace game
