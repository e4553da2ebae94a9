// The registration of a level object whose state the save game keeps: its level-unique number
// and its kind, which says what of the object is saved.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "platform/platform.hpp"

namespace game {

class SaveGameManager;

/// The kinds of saved objects; the numbers are the scene's values.
enum class ObjectType {
    item = 0,
    door = 1,
    switchable = 2,
    puzzle = 3,
    locks = 4,
    triggerEvent = 5,
};

class ObjectSaveID : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ObjectSaveID)

    /// Number of the object, unique within the level.
    int objectID = 0;
    ObjectType objectType = ObjectType::door;
    /// The level's save manager, found by type at creation.
    platform::Ref<SaveGameManager> saveManager;

    /// Registers with the level's save manager (a warning when the level has none).
    void Awake() override;
    /// Leaves the manager's list, so the next save has no element for this object.
    void OnDestroy() override;

    /// Appends this object's `instance` element to `gen` and returns it: the id and, by kind,
    /// the state of the Door, PuzzleBlock, Lock or TriggerEvents on this object and its world
    /// placement. Returns an empty node and writes nothing for a kind outside the six or an
    /// object without its kind's component (with a warning), and for a value that is not a
    /// finite number, which `fault` then names.
    pugi::xml_node GetElement(pugi::xml_node gen, std::string* fault = nullptr) const;
};

}  // namespace game
