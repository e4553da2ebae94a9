/*
 * Builds the reward caller's method table once, on first use, chained to the base behaviour's
 * table.
 */
#include "ads_fixture.hpp"

namespace ads_testing {

const platform::MethodTable& RewardCaller::Methods() {
    static const platform::MethodTable table(ClassName, &Behaviour::Methods(),
                                             {{"GiveReward", &RewardCaller::GiveReward}});
    return table;
}

}  // namespace ads_testing
