// An album tile: the number of the picture it shows.
#pragma once

#include "platform/platform.hpp"

namespace game {

class TableShape : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(TableShape)

    /// The picture's number counted from 1; -1 until known.
    int ID = -1;

    /// Still -1: the number after the first "-" of the object's name ("Shape-7" → 7); a name
    /// without one leaves -1.
    void Start() override;
};

}  // namespace game
