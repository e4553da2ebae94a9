// The second ad network's identifiers, filled by the scene from the build's settings.
#pragma once

#include <string>

namespace game {

/// Identifiers of the second network's application and ad units; never written to the log.
struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_AppOpen_AD_ID;
};

}  // namespace game
