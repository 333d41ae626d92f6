#pragma once

#include "generation/BoundedDownload.h"
#include "generation/FeedbackSender.h"
#include "generation/GenerationResult.h"
#include "generation/ServiceSettings.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <map>
#include <mutex>

/** The bassline service's protocol: the generation request and its plain-text
    reply, and the feedback request. */
class BasslineService
{
public:
    /** A longer reply is refused rather than read. */
    static constexpr size_t maxReplyBytes = 1024 * 1024;

    /** Notes read from one reply; the rest are ignored. The model keeps 1024. */
    static constexpr size_t maxReplyNotes = 4096;

    /** Feedback waits this long for a connection, whatever the settings say. */
    static constexpr int feedbackConnectionTimeoutMs = 5000;

    explicit BasslineService (ServiceSettings settingsToUse);
    ~BasslineService();

    /** One generation request, blocking; bounded by the settings' time-outs and by
        cancelRequests. One request at a time. */
    GenerationResult request (const juce::String& requestString);

    /** Ends the request under way, if any, and makes every later one fail at once,
        so that an owner going away need not wait for the service. Any thread. */
    void cancelRequests();

    /** Reads a reply text as the service sends it. */
    static GenerationResult parseReply (const juce::String& replyText);

    /** Reads a reply body as it came off the network: bytes that are not UTF-8 text
        make an error reply instead of reaching JUCE's text handling. */
    static GenerationResult parseReplyBytes (const void* data, size_t size);

    /** Joins key=value pairs with "&" in map order. Values are escaped as query
        parameters, so that an id taken from a reply or a project file can neither
        add a parameter nor change another; the service sees every value as it was. */
    static juce::String joinRequest (const std::map<juce::String, juce::String>& pairs);

    /** Sends a like ("yes") or a dislike (anything else) for a pattern in the
        background; nothing is sent for an empty id. The reply is discarded. */
    void sendFeedback (const juce::String& answer, const juce::String& patternId);

    const ServiceSettings& getSettings() const noexcept { return settings; }

private:
    ServiceSettings settings;
    FeedbackSender feedback;

    std::mutex requestLock;
    BoundedDownload* activeDownload = nullptr;
    bool requestsCancelled = false;

    BoundedDownload::Result download (const juce::String& requestString);

    juce::String scriptUrl() const;

    JUCE_DECLARE_NON_COPYABLE (BasslineService)
};
