#pragma once

#include "generation/GenerationResult.h"
#include "generation/ServiceSettings.h"

#include <juce_core/juce_core.h>

/** The bassline service's protocol: the generation request and its plain-text
    reply, and the feedback request. */
class BasslineService
{
public:
    explicit BasslineService (ServiceSettings settingsToUse);
    ~BasslineService();

    /** One generation request, blocking; bounded by the settings' time-outs. */
    GenerationResult request (const juce::String& requestString) const;

    /** Reads a reply text as the service sends it. */
    static GenerationResult parseReply (const juce::String& replyText);

    /** Sends a like ("yes") or a dislike (anything else) for a pattern in the
        background; nothing is sent for an empty id. The reply is discarded. */
    void sendFeedback (const juce::String& answer, const juce::String& patternId);

    const ServiceSettings& getSettings() const noexcept { return settings; }

private:
    ServiceSettings settings;

    JUCE_DECLARE_NON_COPYABLE (BasslineService)
};
