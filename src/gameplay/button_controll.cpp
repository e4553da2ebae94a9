#include "gameplay/button_controll.hpp"

namespace game {

using namespace platform;

const MethodTable& ButtonControll::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"SetDownState", &ButtonControll::SetDownState},
                                       {"SetUpState", &ButtonControll::SetUpState},
                                   });
    return table;
}

// The answers are not used: the buttons only query the touch-control state, as the scene
// events that call them expect.
void ButtonControll::SetDownState() {
    (void)TouchInput::GetButtonDown(Name);
}

void ButtonControll::SetUpState() {
    (void)TouchInput::GetButtonUp(Name);
}

}  // namespace game
