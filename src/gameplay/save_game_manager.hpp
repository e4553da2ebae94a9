// The level's save game: one XML file, "save.xml" in the data folder, with an element per
// registered object and the lives left. Written by save-and-exit; read back when a continued
// level starts, which restores every registered object that has an element and destroys the
// ones that have none.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/platform.hpp"

namespace game {

class GameControll;
class ObjectSaveID;

class SaveGameManager : public platform::Behaviour {
    PLATFORM_COMPONENT(SaveGameManager)

    /// The game controller on this object, taken at creation.
    platform::Ref<GameControll> gameControll;
    /// The data folder's "save.xml", set at creation.
    std::string path;
    /// The registered objects, in order of registration.
    std::vector<platform::Ref<ObjectSaveID>> objectsToSave;

    /// Reads of the file stop at this size: a save of a level is a few kilobytes.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    /// Before the game controller, so the lives screen shows the loaded lives, and before the
    /// level's other components (a restored puzzle keeps its layout).
    static constexpr int kExecutionOrder = -200;
    int ExecutionOrder() const override { return kExecutionOrder; }

    /// Takes the game controller and the file's path.
    void Awake() override;
    /// A continued level ("LoadGame" 1 and a file there) loads the file.
    void Start() override;

    /// Writes the file and leaves for the menu with a saved game. A failed write, or a value
    /// that is no finite number, leaves the level as it was: an error line, the popup line
    /// "Could not save the game.", nothing stored.
    void Save();
    /// Writes the file; false (with an error line) when it could not be written whole.
    bool WriteSave();
    /// Reads the file and restores the level from it; a file that cannot be used whole is
    /// moved aside with one error line and nothing of it applied. True when it was applied.
    bool Load();
    /// Restores the lives and the registered objects from `root` (the `gen` element) once the
    /// whole of it has been checked; false, with the reason in `fault` (logged when `fault`
    /// is null), when something in it is not what a save writes.
    bool LoadSceneData(pugi::xml_node root, std::string* fault = nullptr);
    /// The first `instance` of `root` whose id is the number of objectsToSave[i], or none.
    pugi::xml_node CheckObjectID(int i, pugi::xml_node root) const;

    /// The document a save writes now; false with the reason when a value cannot be written.
    bool BuildDocument(pugi::xml_document& doc, std::string& fault) const;

  private:
    /// The lives the level starts with, taken at creation: a save holds from 1 to these.
    int levelLives_ = 0;

    platform::Routine PlaceAfterClip(platform::Ref<platform::Animation> clip,
                                     platform::Ref<platform::Transform> target,
                                     platform::Ref<platform::Transform> parent,
                                     platform::Vector3 position, platform::Vector3 angles);
};

}  // namespace game
