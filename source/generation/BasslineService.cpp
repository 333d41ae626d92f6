#include "generation/BasslineService.h"

// Placeholder until the service client lands: every request fails to connect.
BasslineService::BasslineService (ServiceSettings settingsToUse) : settings (std::move (settingsToUse)) {}
BasslineService::~BasslineService() = default;

GenerationResult BasslineService::request (const juce::String&) const
{
    GenerationResult result;
    result.failed = true;
    result.errorMessage = "Could not connect to the bassline server.";
    return result;
}

GenerationResult BasslineService::parseReply (const juce::String&) { return {}; }
void BasslineService::sendFeedback (const juce::String&, const juce::String&) {}
