#include "generation/BoundedDownload.h"

#include <algorithm>
#include <thread>

namespace
{
constexpr int chunkSize = 4096;
constexpr int redirectsToFollow = 5;
} // namespace

BoundedDownload::BoundedDownload (juce::URL urlToRead, int connectionTimeout, int stallTimeoutMs, size_t maximumBytes)
    : url (std::move (urlToRead)),
      connectionTimeoutMs (connectionTimeout),
      stallTimeout (stallTimeoutMs),
      maxBytes (maximumBytes)
{
}

BoundedDownload::Result BoundedDownload::run()
{
    juce::WebInputStream stream (url, false);
    stream.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (redirectsToFollow);

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (cancelled)
            return {};

        // Until the reply begins, the server has the connection time and one stall
        // period; that is also the limit of the whole exchange.
        totalDeadline = Clock::now() + std::chrono::milliseconds (connectionTimeoutMs) + stallTimeout;
        stallDeadline = totalDeadline;
        activeStream = &stream;
    }

    std::thread watchdog ([this]
                          { watch(); });
    auto result = transfer (stream);
    finish();
    watchdog.join();
    return result;
}

void BoundedDownload::cancel()
{
    const std::lock_guard<std::mutex> guard (lock);
    cancelled = true;
    wake.notify_all();
}

BoundedDownload::Result BoundedDownload::transfer (juce::WebInputStream& stream)
{
    Result result;

    // A status line means the reply began; an error after it is a cut-off reply.
    stream.connect (nullptr);

    // -1 before any reply, 0 when curl saw none.
    if (stream.getStatusCode() <= 0)
        return result;

    result.statusCode = stream.getStatusCode();
    noteProgress();

    // -1 when the server announced no length.
    const auto announced = stream.getTotalLength();

    if (announced > static_cast<juce::int64> (maxBytes))
    {
        result.outcome = Outcome::tooLarge;
        return result;
    }

    char chunk[chunkSize];

    for (;;)
    {
        const auto numRead = stream.read (chunk, chunkSize);

        if (numRead <= 0)
            break;

        if (result.body.getSize() + static_cast<size_t> (numRead) > maxBytes)
        {
            result.outcome = Outcome::tooLarge;
            return result;
        }

        result.body.append (chunk, static_cast<size_t> (numRead));
        noteProgress();
    }

    // curl reports a body that ends before its announced length as an error of the
    // transfer, and a cancelled stream as an error too; check the length as well.
    const auto cutOff = stream.isError()
                        || (announced >= 0 && static_cast<juce::int64> (result.body.getSize()) != announced);

    result.outcome = cutOff ? Outcome::incomplete : Outcome::complete;
    return result;
}

void BoundedDownload::watch()
{
    std::unique_lock<std::mutex> guard (lock);

    while (! done)
    {
        const auto deadline = std::min (stallDeadline, totalDeadline);

        if (cancelled || Clock::now() >= deadline)
        {
            activeStream->cancel();
            return;
        }

        wake.wait_until (guard, deadline);
    }
}

void BoundedDownload::noteProgress()
{
    const std::lock_guard<std::mutex> guard (lock);
    stallDeadline = Clock::now() + stallTimeout;
}

void BoundedDownload::finish()
{
    const std::lock_guard<std::mutex> guard (lock);
    done = true;
    activeStream = nullptr;
    wake.notify_all();
}
