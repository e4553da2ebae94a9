/*
 * Answers the print button with an error line in the log and keeps a class-wide running flag
 * cleared.
 */
#include "colouring/web_print.hpp"

namespace game {

using namespace platform;

bool WebPrint::isRunning = false;

namespace {
// Initialising this constant registers ResetStatics; the value itself is not read.
const bool registered = RegisterStaticReset(&WebPrint::ResetStatics);
}

const MethodTable& WebPrint::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"PrintScreen", &WebPrint::PrintScreen}});
    return t;
}

void WebPrint::ResetStatics() {
    isRunning = false;
}

void WebPrint::Start() {
    isRunning = false;
}

void WebPrint::PrintScreen() {
    Debug::LogError(
        "Print feature works only in the online web application, \nyou need to export your web "
        "application and deploy it online to your server and test");
}

}  // namespace game
