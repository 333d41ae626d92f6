/*
 * Sends feedback through BasslineService to a test server and checks the query that arrives.
 * sendFeedback returns before the request is answered, so each test waits for the server to record
 * it before looking at it. Destroying the service ends a request that is still open.
 */
#include "generation/BasslineService.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class FeedbackTest : public ::testing::Test
{
protected:
    TestService server;

    std::unique_ptr<BasslineService> makeService() const
    {
        ServiceSettings settings;
        settings.baseUrl = server.getBaseUrl();
        return std::make_unique<BasslineService> (settings);
    }
};
} // namespace

TEST_F (FeedbackTest, LikeAndDislikeGoToTheScriptWithActionFirst)
{
    // Only "yes" counts as positive here; an empty answer goes out as negative, like "no".
    const std::pair<juce::String, juce::String> answers[] = {
        { "yes", "positive" },
        { "no", "negative" },
        { "", "negative" },
    };

    auto service = makeService();

    for (size_t i = 0; i < std::size (answers); ++i)
    {
        SCOPED_TRACE (answers[i].first);
        service->sendFeedback (answers[i].first, "pat-1");
        // Requests add up over the loop, so the count to wait for is i + 1.
        ASSERT_TRUE (server.waitForRequests (i + 1));

        const auto request = server.getRequests()[i];
        EXPECT_EQ (request.path, "/Scripts/tavren_qz4wwpa9_v2.py");
        EXPECT_EQ (request.rawQuery, "action=feedback&feedback=" + answers[i].second + "&pattern_id=pat-1");
    }
}

TEST_F (FeedbackTest, APatternIdGoesOutEscapedAndArrivesAsItWas)
{
    const juce::String id = "my id &=#+%";

    const auto service = makeService();
    service->sendFeedback ("yes", id);
    ASSERT_TRUE (server.waitForRequests (1));

    const auto request = server.getRequests()[0];
    // A space becomes %20 and a plus sign %2B, so the two stay distinct when decoded.
    EXPECT_TRUE (request.rawQuery.endsWith ("&pattern_id=my%20id%20%26%3D%23%2B%25")) << request.rawQuery;
    EXPECT_EQ (request.valueOf ("pattern_id"), id);
    EXPECT_EQ (request.parameterNames().joinIntoString (","), "action,feedback,pattern_id");
}

TEST_F (FeedbackTest, NothingIsSentWithoutAPatternId)
{
    {
        auto service = makeService();
        service->sendFeedback ("yes", "");
        // A missing request cannot be waited for, so a second one with an id follows; once it has
        // arrived, it must be the only one.
        service->sendFeedback ("yes", "marker");
        ASSERT_TRUE (server.waitForRequests (1));
    }

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].valueOf ("pattern_id"), "marker");
}

TEST_F (FeedbackTest, AHangingRequestNeitherBlocksTheCallerNorOutlivesTheService)
{
    server.replyToAll (TestService::Reply::silent());
    auto service = makeService();

    service->sendFeedback ("yes", "held");
    // The call has returned while the server holds the request unanswered.
    ASSERT_TRUE (server.waitForRequests (1));
    // Still zero before the reset, so the close seen below comes from destroying the service.
    EXPECT_EQ (server.getNumClosedByClient(), 0u);

    service.reset();

    // Its end closed the connection and joined the thread that held it.
    EXPECT_TRUE (server.waitForClosedByClient (1));
}
