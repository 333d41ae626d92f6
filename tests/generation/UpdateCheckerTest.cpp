/*
 * Runs real checks of the shared update checker against a local test service and compares the
 * notice that each one hands to its handler. Simple cases go through the fixture's noticeFor,
 * which queues a reply, starts a check and waits for the result. The tests about shared checks and
 * failed threads call check directly, because they decide when subscriptions, holders and replies
 * come and go. A subscription has to stay alive until its result arrives, so every test keeps it
 * in a variable.
 */
#include "generation/UpdateChecker.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"
#include "support/UpdateResults.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <optional>

namespace
{
using ombrelune_test::serviceAt;
using ombrelune_test::UpdateResults;

/** Checks through the process's shared checker against the test's own service. */
class UpdateCheckerTest : public ::testing::Test
{
protected:
    TestService server;
    juce::SharedResourcePointer<UpdateChecker> checker;
    // Reads the server's address, so it must stay declared after server: members are initialised
    // in declaration order.
    const ServiceSettings service = serviceAt (server.getBaseUrl(), 10000);

    /** The notice of one check whose request the service answers with the reply. */
    std::optional<juce::String> noticeFor (const TestService::Reply& reply, const ServiceSettings& settings)
    {
        server.queueReply (reply);
        UpdateResults results;
        // Declared after results and therefore destroyed before it, so the subscription ends while
        // the object behind its handler still exists.
        const auto subscription = checker->check (settings, results.handler());

        // Nothing delivered gives nullopt, while a check that ended without a notice gives an
        // empty string. Comparing with "" therefore fails if the handler was never called.
        if (! results.waitForOne())
            return std::nullopt;

        return results.notices.front();
    }
};

/** Makes every thread started while it lives fail to start: no stack that large
    can be mapped. */
class ThreadsFailToStart
{
public:
    // The default attributes belong to the whole process, so the old ones are saved first and the
    // object should live only around the call whose thread must fail.
    ThreadsFailToStart()
    {
        pthread_getattr_default_np (&previous);
        pthread_attr_t huge;
        pthread_attr_init (&huge);
        // 2 to the power 52 bytes is 4 PiB. The cast makes the shift happen in size_t, as it would
        // overflow an int.
        pthread_attr_setstacksize (&huge, static_cast<size_t> (1) << 52);
        pthread_setattr_default_np (&huge);
        pthread_attr_destroy (&huge);
    }

    ~ThreadsFailToStart()
    {
        pthread_setattr_default_np (&previous);
        pthread_attr_destroy (&previous);
    }

    // A copy would restore and destroy the same saved attributes a second time.
    ThreadsFailToStart (const ThreadsFailToStart&) = delete;
    ThreadsFailToStart& operator= (const ThreadsFailToStart&) = delete;

private:
    pthread_attr_t previous;
};

// Pairs a body that would be a good notice with another status, so that only the status can be the
// reason for refusing it.
TestService::Reply bytesWithStatus (const std::string& body, int status)
{
    return TestService::Reply::bytes (body).withStatus (status);
}
} // namespace

TEST_F (UpdateCheckerTest, AsksTheServiceHostsUpdateScriptWithThePluginVersionAndNothingElse)
{
    ASSERT_EQ (noticeFor (TestService::Reply::text ("Version 1.6"), service), juce::String ("Version 1.6"));

    const auto requests = server.getRequests();
    // Stops here on a wrong count, since the next line indexes the first request.
    ASSERT_EQ (requests.size(), 1u);
    // The whole request line is compared, so one more query parameter would fail the test.
    EXPECT_EQ (requests[0].requestLine, "GET /Scripts/checkupdates.py?version=1.5 HTTP/1.1");
}

TEST_F (UpdateCheckerTest, OnlyAWhole200ReplyOfPlainTextIsANotice)
{
    struct Case
    {
        const char* name;
        TestService::Reply reply;
        // The expected text, empty where the check must end without a notice. In the "control
        // characters" row the bytes 01, 1b, 7f and the pair c2 85 vanish, the lone carriage return
        // becomes a line feed and the tab a space, which leaves "Version 1.6", a line feed and "
        // now".
        juce::String notice;
    };

    // One byte over the limit. The size is sent both announced and unannounced, so looking at the
    // announced length alone would not pass both rows.
    const auto bigReply = UpdateChecker::maxReplyBytes + 1;

    // clang-format off
    const Case cases[] = {
        { "empty",                   TestService::Reply::text (""),                                                                "" },
        { "white space",             TestService::Reply::text (" \r\n\t \n"),                                                      "" },
        { "plain text",              TestService::Reply::text ("  Version 1.6 is out.\r\nGet it.\n"),                              "Version 1.6 is out.\nGet it." },
        { "control characters",      TestService::Reply::bytes ("Ver\x01sion\x1b 1.6\x7f\xc2\x85\r\tnow"),                         "Version 1.6\n now" },
        { "byte-order mark",         TestService::Reply::bytes ("\xef\xbb\xbfVersion 1.6"),                                        "Version 1.6" },
        { "a lone angle bracket",    TestService::Reply::text ("1.5 < 1.6 <= 2"),                                                  "1.5 < 1.6 <= 2" },
        { "links to other hosts",    TestService::Reply::text ("Get it: https://elsewhere.example/x"),                             "Get it: https://elsewhere.example/x" },
        { "not found",               bytesWithStatus ("Version 1.6", 404),                                                         "" },
        { "server error",            bytesWithStatus ("Version 1.6", 503),                                                         "" },
        { "redirect without target", bytesWithStatus ("Version 1.6", 302),                                                         "" },
        { "oversize, announced",     TestService::Reply::huge (bigReply, true),                                                    "" },
        { "oversize, unannounced",   TestService::Reply::huge (bigReply, false),                                                   "" },
        { "cut short",               TestService::Reply::cutShort ("Version 1.6", 100),                                            "" },
        { "HTML page",               TestService::Reply::text ("<!DOCTYPE html><html><body>Sign in to the network</body></html>"), "" },
        { "markup in the text",      TestService::Reply::text ("Version <b>1.6</b> is out"),                                       "" },
        { "a closing tag",           TestService::Reply::text ("Version 1.6</p>"),                                                 "" },
        { "not UTF-8",               TestService::Reply::bytes ("Version \xff 1.6"),                                               "" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // All rows share one expectation, so the trace tells which of them failed.
        SCOPED_TRACE (c.name);
        EXPECT_EQ (noticeFor (c.reply, service), c.notice);
    }
}

TEST_F (UpdateCheckerTest, AStalledReplyEndsWithoutANoticeAtTheStallLimit)
{
    // The handler must still be called, with an empty notice, when the service never answers or
    // answers too slowly; a missing call would give nullopt and fail.
    EXPECT_EQ (noticeFor (TestService::Reply::silent(), serviceAt (server.getBaseUrl(), 300)), juce::String());
    EXPECT_EQ (noticeFor (TestService::Reply::trickle ("Version 1.6", 1000), serviceAt (server.getBaseUrl(), 300)), juce::String());
}

TEST_F (UpdateCheckerTest, HoldersShareTheCheckInFlightWhichOutlivesAnyButTheLastOfThem)
{
    // Kept on the heap so that this holder can be destroyed in mid-test. It and the fixture's
    // checker refer to the same UpdateChecker, which lives until its last holder goes.
    auto firstHolder = std::make_unique<juce::SharedResourcePointer<UpdateChecker>>();
    server.queueReply (TestService::Reply::held ("Version 1.6"));

    UpdateResults first, second, later;
    auto firstSubscription = (*firstHolder)->check (service, first.handler());
    // The request must have reached the service before the second subscriber arrives, so that it
    // really joins a running check.
    ASSERT_TRUE (server.waitForRequests (1));
    const auto secondSubscription = checker->check (service, second.handler());

    // The first window and its instance go while the check runs.
    firstSubscription.reset();
    // The fixture's own pointer still holds the checker, so the check goes on for the second
    // subscriber.
    firstHolder.reset();

    server.releaseHeldReplies();
    ASSERT_TRUE (second.waitForOne());
    EXPECT_EQ (second.notices, std::vector<juce::String> { "Version 1.6" });
    // A subscription dropped before the reply gets no call, not even an empty notice.
    EXPECT_TRUE (first.notices.empty());
    EXPECT_EQ (server.getRequests().size(), 1u);

    // A finished check is not kept: the next window asks again.
    const auto laterSubscription = checker->check (service, later.handler());
    // No reply was queued for this check, so the test looks at the arrival of a result and not at
    // its text.
    ASSERT_TRUE (later.waitForOne());
    EXPECT_EQ (server.getRequests().size(), 2u);
    EXPECT_EQ (second.notices.size(), 1u);
}

TEST_F (UpdateCheckerTest, AThreadThatCannotStartEndsTheCheckWithoutANoticeAndTheNextOneRuns)
{
    UpdateResults failed, next;
    // Optional because the subscription is made inside the block below but must outlive it, until
    // the result has been waited for.
    std::optional<UpdateChecker::Subscription> failedSubscription;

    {
        const ThreadsFailToStart noThreads;
        failedSubscription = checker->check (service, failed.handler());
    }

    ASSERT_TRUE (failed.waitForOne());
    EXPECT_EQ (failed.notices, std::vector<juce::String> { "" });
    // Without a thread no request went out; the empty notice came from the failed start alone.
    EXPECT_TRUE (server.getRequests().empty());

    server.queueReply (TestService::Reply::text ("Version 1.6"));
    // If the failed check were still counted as running, this call would join it and wait for a
    // result that never comes.
    const auto nextSubscription = checker->check (service, next.handler());
    ASSERT_TRUE (next.waitForOne());
    EXPECT_EQ (next.notices, std::vector<juce::String> { "Version 1.6" });
}
