/*
 * Runs BasslineService against a test server and checks both ends of the exchange: the result that
 * request returns for each kind of reply, and the path, query and parameters the server recorded.
 * A reply has to be set or queued before the request it is meant for, and the recorded requests
 * are read afterwards. The fixture gives each test its own server, so request counts start from
 * zero.
 */
#include "generation/BasslineService.h"
#include "support/GenerateRequests.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const juce::String scriptPath = "/Scripts/tavren_qz4wwpa9_v2.py";
const juce::String noConnection = "Could not connect to the bassline server.";
const juce::String noReply = "The server did not reply.";

// The map sorts its keys, so the joined request lists them alphabetically, in the same order as
// the parameter names expected in the first test.
std::map<juce::String, juce::String> defaultPairs()
{
    // clang-format off
    return { { "algorithm", "riff" }, { "bars", "1" }, { "bends", "no" }, { "complexity", "any" },
             { "create_experimental", "no" }, { "create_similar", "no" }, { "generate_just_for_me", "no" },
             { "humanization", "no" }, { "just_for_me", "no" }, { "lock_root_note_at_start", "no" },
             { "pattern_id", "Test" }, { "position", "any" }, { "scale", "min" }, { "version", "1.5W" } };
    // clang-format on
}

const juce::String defaultRequest = defaultGenerateRequest();

// 200 notes of 11 characters make the reply 2210 characters long, so that sending it bit by bit
// outlasts the short time-out although data keeps coming.
juce::String longReply()
{
    juce::String reply ("OK;long;;1");

    for (int i = 0; i < 200; ++i)
        reply << ";0;1;36;100";

    return reply;
}

// Short enough that a silent or stalling server ends a test quickly.
constexpr int shortTimeoutMs = 300;

class BasslineServiceTest : public ::testing::Test
{
protected:
    TestService server;

    // One value sets both the connection and the stall time-out. The base URL is read here, so the
    // service must be made while the server is running.
    BasslineService makeService (int timeoutMs = 30000) const
    {
        ServiceSettings settings;
        settings.baseUrl = server.getBaseUrl();
        settings.connectionTimeoutMs = timeoutMs;
        settings.stallTimeoutMs = timeoutMs;
        return BasslineService (settings);
    }
};
} // namespace

TEST_F (BasslineServiceTest, SendsTheRequestAsTheQueryOfTheScriptAndReadsTheReply)
{
    // After the id, an empty field and the bar count, each note takes four fields: position,
    // length, number and velocity. The second note is therefore 1;0.5;38;100.
    server.replyToAll (TestService::Reply::text ("OK;abc;;2;0;0.5;36;127;1;0.5;38;100\n"));

    const auto result = makeService().request (defaultRequest);

    ASSERT_TRUE (result.ok) << result.errorMessage;
    EXPECT_FALSE (result.failed);
    EXPECT_EQ (result.patternId, "abc");
    EXPECT_EQ (result.bars, 2);
    ASSERT_EQ (result.notes.size(), 2u);
    EXPECT_EQ (result.notes[1].number, 38);

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_TRUE (requests[0].requestLine.startsWith ("GET " + scriptPath + "?"));
    EXPECT_EQ (requests[0].path, scriptPath);
    // The query must arrive character for character as it was passed in, with nothing added or
    // escaped again.
    EXPECT_EQ (requests[0].rawQuery, defaultRequest);
    EXPECT_EQ (requests[0].parameterNames().joinIntoString (","),
               "algorithm,bars,bends,complexity,create_experimental,create_similar,generate_just_for_me,"
               "humanization,just_for_me,lock_root_note_at_start,pattern_id,position,scale,version");
}

TEST_F (BasslineServiceTest, EveryKindOfReplyEndsAsItShould)
{
    struct Case
    {
        const char* name;
        TestService::Reply reply;
        // These two are independent: an ERROR reply, bytes that are not text and an overlong body
        // are neither ok nor failed, because a server did answer. failed marks the cases without a
        // usable reply.
        bool ok;
        bool failed;
        juce::String errorStart;
        bool endsByTimeOut = false;
    };

    // An exchange that brings no content reports noConnection, while one that breaks off or holds
    // only a header block reports noReply. A byte-order mark and a complete header block are
    // skipped. The huge bodies have twice maxReplyBytes, once with and once without an announced
    // length, so the limit cannot rest on the announcement alone.
    const Case cases[] = {
        // clang-format off
        // clang-format off
        { "plain reply", TestService::Reply::text ("OK;p1;;4"), true, false, "" },
        { "empty body", TestService::Reply::text (""), false, true, noConnection },
        { "white space only", TestService::Reply::text (" \r\n\t "), false, true, noConnection },
        { "byte-order mark", TestService::Reply::bytes ("\xef\xbb\xbfOK;b;;2"), true, false, "" },
        { "bytes that are not text", TestService::Reply::bytes ("OK;1;;1;0;1;36;100\xc3"), false, false,
          "The server's reply is not text." },
        { "header block in the body", TestService::Reply::withContentTypeBlock ("OK;1;;1"), true, false, "" },
        { "header block with nothing after it", TestService::Reply::withContentTypeBlock (""), false, true, noReply },
        { "header line without its end", TestService::Reply::text ("Content-Type: text/plain\n\nOK;1;;1"), false, true, noReply },
        { "error reply", TestService::Reply::text ("ERROR;limit reached"), false, false,
          "The server replied with an error:\n\nERROR\nlimit reached" },
        { "silent server", TestService::Reply::silent(), false, true, noConnection, true },
        { "body shorter than announced", TestService::Reply::cutShort ("OK;1;;1;0;1;36;100", 400), false, true, noReply },
        { "slowly trickling body", TestService::Reply::trickle ("OK;1;;1;0;1;36;100;1;1;38;100", 100), false, true, noReply, true },
        // Fast enough for curl's own low-speed limit, far too slow for the whole exchange.
        // clang-format off
        { "steadily trickling body", TestService::Reply::trickle (longReply(), 5), false, true, noReply, true },
        { "huge announced body", TestService::Reply::huge (2 * BasslineService::maxReplyBytes, true), false, false,
          "The server's reply is too long." },
        { "huge body of no announced length", TestService::Reply::huge (2 * BasslineService::maxReplyBytes, false), false, false,
          "The server's reply is too long." },
    };
    // clang-format on
    // clang-format on
    // clang-format on

    // Only the cases that end by a time-out get a short one, so a busy machine
    // cannot turn a slow but complete reply into a failure.
    auto quick = makeService (shortTimeoutMs);
    auto patient = makeService();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each reply is queued just before its request, which keeps rows and replies in step.
        server.queueReply (c.reply);

        const auto result = (c.endsByTimeOut ? quick : patient).request (defaultRequest);

        EXPECT_EQ (result.ok, c.ok) << result.errorMessage;
        EXPECT_EQ (result.failed, c.failed);
        EXPECT_TRUE (result.errorMessage.startsWith (c.errorStart)) << result.errorMessage;
    }

    // One recorded request per row shows that a failed exchange is not repeated.
    EXPECT_EQ (server.getRequests().size(), std::size (cases));
}

TEST_F (BasslineServiceTest, AServiceThatIsNotThereFailsToConnect)
{
    auto service = makeService (shortTimeoutMs);
    // Stopping only now leaves the service with an address at which nothing listens any more.
    server.stop();

    const auto result = service.request (defaultRequest);

    EXPECT_FALSE (result.ok);
    EXPECT_TRUE (result.failed);
    EXPECT_EQ (result.errorMessage, noConnection);
}

TEST_F (BasslineServiceTest, JoinedRequestLooksAsBeforeForPlainValues)
{
    EXPECT_EQ (BasslineService::joinRequest (defaultPairs()), defaultRequest);
}

TEST_F (BasslineServiceTest, AnIdCannotChangeTheQuery)
{
    // These ids contain the characters that separate, end or escape parts of a query.
    const juce::String hostileIds[] = { "a&action=feedback#x+y%20z=", "id with spaces", "100%", "(x)=&&" };

    auto service = makeService();

    for (const auto& id : hostileIds)
    {
        SCOPED_TRACE (id);
        auto pairs = defaultPairs();
        // create_similar is already in the map and is overwritten, while previous-id is new, so 15
        // pairs are sent.
        pairs["create_similar"] = "yes";
        pairs["previous-id"] = id;

        // The result is ignored, since only what the server received matters here.
        service.request (BasslineService::joinRequest (pairs));

        const auto request = server.getRequests().back();
        EXPECT_EQ (request.valueOf ("previous-id"), id);
        EXPECT_EQ (request.parameters.size(), pairs.size());
        EXPECT_EQ (request.valueOf ("scale"), "min");
        EXPECT_EQ (request.valueOf ("version"), "1.5W");
        // Unescaped, the first id would end at its "&" and add an action parameter of its own.
        EXPECT_EQ (request.countOf ("action"), 0);
    }
}
