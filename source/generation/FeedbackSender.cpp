/*
 * Each send() first joins threads that have finished, then starts one download on its own thread;
 * the destructor cancels and joins the rest under the same mutex.
 */
#include "generation/FeedbackSender.h"

#include <algorithm>

namespace
{
// A feedback reply is thrown away; this only keeps a misbehaving server from
// making the thread hold on to memory.
constexpr size_t maxFeedbackReplyBytes = 64 * 1024;
} // namespace

FeedbackSender::Job::Job (const juce::URL& url, int connectionTimeoutMs, int stallTimeoutMs)
    : download (url, connectionTimeoutMs, stallTimeoutMs, maxFeedbackReplyBytes)
{
}

FeedbackSender::~FeedbackSender()
{
    const std::lock_guard<std::mutex> guard (lock);

    // Cancelling all before joining any lets the transfers end together, so their waits do not add
    // up.
    for (auto& job : jobs)
        job->download.cancel();

    for (auto& job : jobs)
        job->thread.join();
}

void FeedbackSender::send (const juce::URL& url, int connectionTimeoutMs, int stallTimeoutMs)
{
    const std::lock_guard<std::mutex> guard (lock);
    joinFinishedJobs();

    auto job = std::make_unique<Job> (url, connectionTimeoutMs, stallTimeoutMs);
    // The Job lives on the heap, so this pointer stays valid when the vector grows.
    auto* started = job.get();
    job->thread = std::thread ([started]
                               {
                                   started->download.run();
                                   started->finished = true; });
    jobs.push_back (std::move (job));
}

void FeedbackSender::joinFinishedJobs()
{
    const auto firstFinished = std::stable_partition (jobs.begin(), jobs.end(), [] (const auto& job)
                                                      { return ! job->finished.load(); });

    // Destroying a std::thread that is still joinable terminates the program, so join before
    // erasing.
    for (auto it = firstFinished; it != jobs.end(); ++it)
        (*it)->thread.join();

    jobs.erase (firstFinished, jobs.end());
}
