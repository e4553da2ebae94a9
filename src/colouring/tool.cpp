/*
 * Shows a tool as selected through a flag on its Animator, and holds the entry index that the
 * tools share. A tool without an Animator is left as it is.
 */
#include "colouring/tool.hpp"

namespace game {

using namespace platform;

int Tool::selectedContentIndex = 0;

namespace {
// The index is static and outlives the tool objects, so a new run has to reset it.
const bool registered = RegisterStaticReset(&Tool::ResetStatics);
}

const MethodTable& Tool::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"EnableSelection", &Tool::EnableSelection},
                                   {"DisableSelection", &Tool::DisableSelection},
                               });
    return t;
}

void Tool::ResetStatics() {
    selectedContentIndex = 0;
}

void Tool::EnableSelection() {
    if (Animator* a = GetComponent<Animator>()) a->SetBool("RunScale", true);
}

void Tool::DisableSelection() {
    if (Animator* a = GetComponent<Animator>()) a->SetBool("RunScale", false);
}

}  // namespace game
