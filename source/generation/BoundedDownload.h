#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

/** One HTTP GET whose whole life is bounded.

    JUCE's curl stream on Linux has no limit unless one is given, and even with one a
    read waits until its buffer is full, so a server that sends slowly enough can hold
    it for hours. This reads in chunks while a watchdog thread cancels the stream when
    no chunk arrives for the stall time-out, or when connecting plus one stall period
    has passed in all. cancel() ends it the same way from any thread.
*/
class BoundedDownload
{
public:
    enum class Outcome
    {
        complete, // the whole body, as long as announced
        unreachable, // no reply began: no connection, refused, or silence
        incomplete, // a reply began but was cut off, stalled or timed out
        tooLarge // the body is longer than the limit
    };

    struct Result
    {
        Outcome outcome = Outcome::unreachable;
        /** The HTTP status of the reply (after redirects); 0 when no reply began. */
        int statusCode = 0;
        juce::MemoryBlock body;
    };

    BoundedDownload (juce::URL urlToRead, int connectionTimeoutMs, int stallTimeoutMs, size_t maxBytes);

    /** Blocking; call it once. */
    Result run();

    /** Ends a running or future run() promptly; safe from any thread. */
    void cancel();

private:
    using Clock = std::chrono::steady_clock;

    const juce::URL url;
    const int connectionTimeoutMs;
    const std::chrono::milliseconds stallTimeout;
    const size_t maxBytes;

    std::mutex lock;
    std::condition_variable wake;
    juce::WebInputStream* activeStream = nullptr;
    Clock::time_point stallDeadline;
    Clock::time_point totalDeadline;
    bool cancelled = false;
    bool done = false;

    Result transfer (juce::WebInputStream& stream);
    void watch();
    void noteProgress();
    void finish();

    JUCE_DECLARE_NON_COPYABLE (BoundedDownload)
};
