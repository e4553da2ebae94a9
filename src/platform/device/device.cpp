/*
 * Answers screen and memory queries from the DeviceState of the current Application. Nothing is
 * cached, so a change to that state shows on the next call, and a current Application must exist.
 */
#include "platform/device/device.hpp"

#include "platform/core/application.hpp"

namespace platform {

namespace {
DeviceState& Device() {
    return Application::Current().device();
}
}  // namespace

int Screen::width() {
    return Device().screenWidth;
}
int Screen::height() {
    return Device().screenHeight;
}
float Screen::dpi() {
    return Device().dpi;
}
ScreenOrientation Screen::orientation() {
    return Device().orientation;
}
int Screen::sleepTimeout() {
    return Device().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    Device().sleepTimeout = value;
}
int SystemInfo::systemMemorySize() {
    return Device().systemMemoryMB;
}

}  // namespace platform
