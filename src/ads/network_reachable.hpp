// The network test that every ad request and every caller of the ad manager makes first.
#pragma once

#include "platform/platform.hpp"

namespace game {

/// True while the device reaches a network, by carrier data or a local network; read afresh at
/// each call.
inline bool NetworkReachable() {
    return platform::Application::internetReachability() !=
           platform::NetworkReachability::NotReachable;
}

}  // namespace game
