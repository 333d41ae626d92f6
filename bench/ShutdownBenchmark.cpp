// How long a host waits when it removes an instance whose GENERATE request the
// service is still holding: the destructor cancels the request and joins the job.

#include "processor/Processor.h"

#include "support/GenerateRequests.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void destroyWhileTheServiceHoldsARequest (benchmark::State& state)
{
    TestService server;
    server.replyToAll (TestService::Reply::silent());
    size_t requests = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        // Limits of ten minutes: only the cancel ends the request.
        auto processor = std::make_unique<Processor> (ombrelune_test::serviceAt (server.getBaseUrl(), 600000));
        processor->midiUpdater.startGeneration (defaultGenerateRequest());

        if (! server.waitForRequests (++requests))
            state.SkipWithError ("the request never reached the service");

        state.ResumeTiming();
        processor.reset();
    }
}
} // namespace

BENCHMARK (destroyWhileTheServiceHoldsARequest)->Unit (benchmark::kMillisecond)->Iterations (20);
