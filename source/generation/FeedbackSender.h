#pragma once

#include "generation/BoundedDownload.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** Sends fire-and-forget requests on threads of their own and owns those threads.

    The host may close the plug-in and unload its module while a request still waits
    for the service, so no thread may be left running our code: destruction cancels
    every transfer still under way and joins its thread. A cancelled transfer ends
    within one poll step of the curl stream.
*/
class FeedbackSender
{
public:
    FeedbackSender() = default;
    ~FeedbackSender();

    /** Starts the request and returns at once; the reply is read and thrown away. */
    void send (const juce::URL& url, int connectionTimeoutMs, int stallTimeoutMs);

private:
    struct Job
    {
        Job (const juce::URL& url, int connectionTimeoutMs, int stallTimeoutMs);

        BoundedDownload download;
        std::atomic<bool> finished { false };
        std::thread thread;
    };

    std::mutex lock;
    std::vector<std::unique_ptr<Job>> jobs;

    void joinFinishedJobs();

    JUCE_DECLARE_NON_COPYABLE (FeedbackSender)
};
