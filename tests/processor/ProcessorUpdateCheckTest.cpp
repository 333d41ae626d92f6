#include "support/ServiceRescuer.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"
#include "support/UpdateResults.h"

#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <memory>

TEST (ProcessorUpdateCheck, AStalledCheckOutlivesTheFirstInstanceAndEndsWithTheLast)
{
    TestService server;
    server.replyToAll (TestService::Reply::silent());

    // Limits far beyond the test's patience: only cancelling can end the request.
    const auto service = ombrelune_test::serviceAt (server.getBaseUrl(), 600000);
    auto first = std::make_unique<Processor> (service);
    auto last = std::make_unique<Processor> (service);
    ombrelune_test::UpdateResults results;

    const auto subscription = first->updateChecker->check (first->getServiceSettings(), results.handler());
    ASSERT_TRUE (server.waitForRequests (1));

    ServiceRescuer rescuer (server);

    first.reset();
    EXPECT_EQ (server.getNumClosedByClient(), 0u);

    last.reset();
    EXPECT_FALSE (rescuer.finish()) << "the check ended only when the service was stopped";
    EXPECT_TRUE (server.waitForClosedByClient (1));

    // A result posted on the way out finds no one; the subscription outlives the checker.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (results.notices.empty());
}
