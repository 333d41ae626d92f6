#pragma once

#include "support/TestService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

/** Stops the service, so that a held request ends, if the test has not said it is
    done within a limit far beyond what a working client needs. */
class ServiceRescuer
{
public:
    explicit ServiceRescuer (TestService& serviceToStop)
        : thread ([this, &serviceToStop]
                  {
                      std::unique_lock<std::mutex> guard (lock);

                      if (! wake.wait_for (guard, std::chrono::seconds (30), [this] { return done; }))
                      {
                          rescued = true;
                          serviceToStop.stop();
                      } })
    {
    }

    ~ServiceRescuer() { finish(); }

    /** True when the service had to be stopped. */
    bool finish()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            done = true;
            wake.notify_all();
        }

        if (thread.joinable())
            thread.join();

        return rescued;
    }

private:
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> rescued { false };
    std::thread thread;
};
