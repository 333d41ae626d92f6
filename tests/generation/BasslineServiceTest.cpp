#include "generation/BasslineService.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

namespace
{
const juce::String defaultRequest = "algorithm=riff&bars=1&bends=no&complexity=any&create_experimental=no"
                                    "&create_similar=no&generate_just_for_me=no&humanization=no&just_for_me=no"
                                    "&lock_root_note_at_start=no&pattern_id=Test&position=any&scale=min&version=1.5W";

class BasslineServiceTest : public ::testing::Test
{
protected:
    TestService server;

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
    EXPECT_TRUE (requests[0].requestLine.startsWith ("GET /Scripts/tavren_qz4wwpa9_v2.py?"));
    EXPECT_EQ (requests[0].path, "/Scripts/tavren_qz4wwpa9_v2.py");
    EXPECT_EQ (requests[0].rawQuery, defaultRequest);
    EXPECT_EQ (requests[0].parameterNames().joinIntoString (","),
               "algorithm,bars,bends,complexity,create_experimental,create_similar,generate_just_for_me,"
               "humanization,just_for_me,lock_root_note_at_start,pattern_id,position,scale,version");
}
