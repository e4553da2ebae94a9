// Device and app state that the runner and tests set: reachability, memory, screen, focus,
// and what the app asked of the device (opened pages, quit, screen sleep).
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct DeviceState {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int systemMemoryMB = 4096;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 320;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool isMobilePlatform = true;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    int targetFrameRate = -1;
    std::vector<std::string> openedUrls;
};

/// The engine's Screen facade.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

/// The engine's SystemInfo facade.
struct SystemInfo {
    static int systemMemorySize();
};

}  // namespace platform
