/*
 * Sends two inputs, the escape key polled in Update and a direct call to OnEscapeClick, to the
 * same event, so both run one action.
 */
#include "colouring/escape_event.hpp"

namespace game {

using namespace platform;

const MethodTable& EscapeEvent::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"OnEscapeClick", &EscapeEvent::OnEscapeClick}});
    return t;
}

void EscapeEvent::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) escapeEvent.Invoke();
}

void EscapeEvent::OnEscapeClick() {
    escapeEvent.Invoke();
}

}  // namespace game
