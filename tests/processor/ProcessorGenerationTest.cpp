/*
 * Runs generation jobs of a whole Processor against a local test server. One test takes a reply
 * through to the melody model; the other destroys the processor while its request is still open. A
 * job works on its own thread and its result is handed over by the message loop, so the first test
 * pumps messages before it looks at the model.
 */
#include "support/GenerateRequests.h"
#include "support/ServiceRescuer.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"

#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ombrelune_test::describe;
using ombrelune_test::pumpMessagesUntil;
using ombrelune_test::serviceAt;
} // namespace

TEST (ProcessorGeneration, GeneratesFromTheServiceItWasGiven)
{
    TestService server;
    server.replyToAll (TestService::Reply::text ("OK;given;;1;0;1;41;100"));
    Processor processor (serviceAt (server.getBaseUrl()));

    EXPECT_EQ (processor.getServiceSettings().baseUrl, server.getBaseUrl());
    EXPECT_EQ (processor.getServiceSettings().connectionTimeoutMs, 2000);

    ASSERT_TRUE (processor.midiUpdater.startGeneration (defaultGenerateRequest()));
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.midiUpdater.getNumFinishedJobs() == 1; }));

    ASSERT_EQ (server.getRequests().size(), 1u);
    EXPECT_EQ (server.getRequests()[0].path, "/Scripts/tavren_qz4wwpa9_v2.py");
    EXPECT_EQ (processor.melodyModel.getId(), "given");
    EXPECT_EQ (describe (processor.melodyModel), "0/1/41");
    EXPECT_FALSE (processor.midiUpdater.offlineMode);
}

TEST (ProcessorGeneration, DestroyingTheProcessorWhileTheServiceHoldsARequestCancelsItAndJoinsTheJob)
{
    TestService server;
    server.replyToAll (TestService::Reply::silent());

    // Limits of ten minutes: only the cancel can end the request in time.
    auto processor = std::make_unique<Processor> (serviceAt (server.getBaseUrl(), 600000));
    ASSERT_TRUE (processor->midiUpdater.startGeneration (defaultGenerateRequest()));
    ASSERT_TRUE (server.waitForRequests (1));

    // Armed only once the request is known to be open; finish() returning false means the
    // destructor ended without the rescuer having to step in.
    ServiceRescuer rescuer (server);
    processor.reset();

    EXPECT_FALSE (rescuer.finish()) << "the destructor waited for the service";
    EXPECT_TRUE (server.waitForClosedByClient (1));
}
