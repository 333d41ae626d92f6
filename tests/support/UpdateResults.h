#pragma once

#include "generation/UpdateChecker.h"
#include "support/ServiceTestSupport.h"

#include <vector>

namespace ombrelune_test
{
/** Records what an update check hands to its subscriber. */
struct UpdateResults
{
    std::vector<juce::String> notices;

    UpdateChecker::ResultHandler handler()
    {
        return [this] (const juce::String& notice)
        { notices.push_back (notice); };
    }

    /** Runs the message loop until a result has arrived. */
    bool waitForOne()
    {
        return pumpMessagesUntil ([this]
                                  { return ! notices.empty(); });
    }
};
} // namespace ombrelune_test
