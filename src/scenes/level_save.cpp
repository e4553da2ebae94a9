// The escape level's save game: which objects are saved, with their numbers and kinds, the
// manager that writes and reads the file, and the pause panel's button that saves and leaves.
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/object_save_id.hpp"
#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/save_game_manager.hpp"
#include "gameplay/trigger_events.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;
using game::ObjectType;

namespace {

void Register(GameObject* g, int id, ObjectType kind) {
    auto* saved = g->AddComponent<game::ObjectSaveID>();
    saved->objectID = id;
    saved->objectType = kind;
}

}  // namespace

void BuildLevelSave(const LevelParts& level, game::GameControll* gc) {
    auto* manager = gc->gameObject()->AddComponent<game::SaveGameManager>();
    const LevelQuest& q = level.quest;
    const LevelProps& p = level.props;
    // Items 1-9, doors and drawers 11-19, the latch 21, the puzzle's blocks and gap 31-39, the
    // zones 41-49, switches 51-59. The zone that starts the ad breaks is not saved: a restored
    // zone only replays its save event, so the breaks would never start in a continued game.
    Register(q.questKey, 1, ObjectType::item);
    Register(q.questKey2, 2, ObjectType::item);
    Register(q.questKey3, 3, ObjectType::item);
    Register(q.latchTool, 4, ObjectType::item);
    Register(p.noisyBox, 5, ObjectType::item);
    Register(q.questDoor->gameObject(), 11, ObjectType::door);
    Register(q.questDoor2->gameObject(), 12, ObjectType::door);
    Register(q.questDoor3->gameObject(), 13, ObjectType::door);
    Register(q.studyTableDrawer->gameObject(), 14, ObjectType::door);
    Register(q.cupboardDrawer->gameObject(), 15, ObjectType::door);
    Register(p.hatch->gameObject(), 16, ObjectType::door);
    Register(q.cupboardLatch->gameObject(), 21, ObjectType::locks);
    int block = 31;
    for (const auto& b : p.puzzle->blocks)
        Register(b->gameObject(), block++, ObjectType::puzzle);
    Register(p.storeRoomHint->gameObject(), 41, ObjectType::triggerEvent);
    // The wet-floor sign is taken away after a while; a continued game keeps it gone.
    Register(p.wetFloorSign, 51, ObjectType::switchable);

    MakeButton("Save and Exit", level.ui.pausePanel->transform(), manager, "Save");
}

}  // namespace scenes
