/*
 * Downloads from a test server and checks that the HTTP status is reported apart from the outcome:
 * a 404 or 500 whose body arrives whole still counts as complete, while a server that is gone
 * gives unreachable and status 0.
 */
#include "generation/BoundedDownload.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

TEST (BoundedDownload, ReportsTheHttpStatusOfTheReply)
{
    TestService server;
    const int statuses[] { 200, 403, 404, 500, 503 };

    for (const auto status : statuses)
    {
        SCOPED_TRACE (status);
        server.queueReply (TestService::Reply::text ("body of " + juce::String (status)).withStatus (status));

        BoundedDownload download (juce::URL (server.getBaseUrl() + "/Scripts/checkupdates.py?version=1.5"), 5000, 5000, 1024);
        const auto result = download.run();

        EXPECT_EQ (result.statusCode, status);
        EXPECT_EQ (result.outcome, BoundedDownload::Outcome::complete);
        EXPECT_EQ (result.body.toString(), "body of " + juce::String (status));
    }
}

TEST (BoundedDownload, HasNoStatusWhenNoReplyBegan)
{
    TestService server;
    // The address is read while the server still runs, as the download needs it after the stop.
    const auto address = server.getBaseUrl();
    server.stop();

    BoundedDownload download (juce::URL (address + "/"), 5000, 5000, 1024);
    const auto result = download.run();

    EXPECT_EQ (result.outcome, BoundedDownload::Outcome::unreachable);
    EXPECT_EQ (result.statusCode, 0);
}
