// Device and app state that the runner and tests set: reachability, memory, screen, focus,
// and what the app asked of the device (opened pages, quit, screen sleep).
#pragma once

#include <string>
#include <vector>

namespace platform {

/// How the device reaches the internet, if at all.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// Which way up the screen is.
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

/// Screen-sleep values besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// The device as the run sees it; the facades below read it.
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
