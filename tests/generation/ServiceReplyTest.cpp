/*
 * Checks how BasslineService turns reply text or raw bytes into a result, without any connection.
 * Fields are split at semicolons: a status that must be exactly OK, an id, an ignored field, the
 * bar count, then position, length, number and velocity for each note. A result is ok, failed when
 * no reply came, or neither when the server answered something else. parseReplyBytes first checks
 * that the bytes are text.
 */
#include "generation/BasslineService.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const juce::String errorHeading = "The server replied with an error:\n\n";

// Positions count up from 0, so a note's position also tells its index in the reply.
juce::String repeatedNotes (int count)
{
    juce::String reply ("OK;many;;8");

    for (int i = 0; i < count; ++i)
        reply << ";" << i << ";1;36;100";

    return reply;
}

juce::String notesAsText (const std::vector<Note>& notes)
{
    juce::StringArray texts;

    for (const auto& note : notes)
        texts.add (juce::String (note.pos) + "/" + juce::String (note.len) + "/" + juce::String (note.number) + "/"
                   + juce::String (note.velocity));

    return texts.joinIntoString (" ");
}
} // namespace

TEST (ServiceReply, ReadsIdBarsAndNotesByPosition)
{
    const auto result = BasslineService::parseReply ("OK;abc;;2;0;0.5;36;127;1;0.5;38;100");

    ASSERT_TRUE (result.ok);
    EXPECT_FALSE (result.failed);
    EXPECT_EQ (result.patternId, "abc");
    EXPECT_EQ (result.bars, 2);
    EXPECT_TRUE (result.errorMessage.isEmpty());
    EXPECT_EQ (notesAsText (result.notes), "0/0.5/36/127 1/0.5/38/100");
}

TEST (ServiceReply, ShortAndOddRepliesReadAsTheirFieldsAllow)
{
    struct Case
    {
        juce::String reply;
        bool ok;
        bool failed;
        juce::String id;
        int bars;
        size_t notes;
        juce::String error;
    };

    // Missing fields mean an empty id and one bar. A Content-Type line is removed only in this
    // spelling and with three line breaks after it. Trimming comes before that, so a space behind
    // the header stays and spoils the status. Error texts put each field on its own line: after
    // "Content-Type: a" the fields are a line break and nothing, which gives two line breaks.
    const Case cases[] = {
        { "OK", true, false, "", 1, 0, "" },
        { "OK;id7", true, false, "id7", 1, 0, "" },
        { "OK;id7;x", true, false, "id7", 1, 0, "" },
        { "OK;id7;x;4", true, false, "id7", 4, 0, "" },
        { "OK;id7;x;4;0;1;36;100;2;1;38;90", true, false, "id7", 4, 2, "" },
        { "OK;id7;x;4;0;1;36;100;2;1;38", true, false, "id7", 4, 1, "" }, // three spare fields
        { "OK;;;2", true, false, "", 2, 0, "" }, // empty fields count
        { "  \r\n OK;t;;1 \n\t", true, false, "t", 1, 0, "" }, // trimmed at both ends
        { "Content-Type: text/plain\n\n\nOK;1;;1", true, false, "1", 1, 0, "" },
        { "Content-Type: text/plain\n\n\n OK;1;;1", false, false, "", 1, 0, errorHeading + " OK\n1\n\n1" },
        { "Content-Type: text/plain\n\nOK;1;;1", false, true, "", 1, 0, "The server did not reply." },
        { "Content-Type: text/plain\n\n\n", false, true, "", 1, 0, "The server did not reply." }, // trimmed first
        { "Content-Type: a\n\n\n\n;", false, false, "", 1, 0, errorHeading + "\n\n" },
        { "content-type: x\n\n\nOK", false, false, "", 1, 0, errorHeading + "content-type: x\n\n\nOK" },
        { "", false, true, "", 1, 0, "Could not connect to the bassline server." },
        { " \n\t ", false, true, "", 1, 0, "Could not connect to the bassline server." },
        { "ERROR;limit reached", false, false, "", 1, 0, errorHeading + "ERROR\nlimit reached" },
        { "ok;1;;1", false, false, "", 1, 0, errorHeading + "ok\n1\n\n1" },
        { "OK ;1;;1", false, false, "", 1, 0, errorHeading + "OK \n1\n\n1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reply);
        const auto result = BasslineService::parseReply (c.reply);

        EXPECT_EQ (result.ok, c.ok);
        EXPECT_EQ (result.failed, c.failed);
        EXPECT_EQ (result.patternId, c.id);
        EXPECT_EQ (result.bars, c.bars);
        EXPECT_EQ (result.notes.size(), c.notes);
        EXPECT_EQ (result.errorMessage, c.error);
    }
}

TEST (ServiceReply, NumbersAreReadByTheirLeadingDigitsAndNeverOverflow)
{
    constexpr auto maxInt = std::numeric_limits<int>::max();
    constexpr auto minInt = std::numeric_limits<int>::min();

    struct Case
    {
        juce::String numberField;
        juce::String velocityField;
        int number;
        int velocity;
    };

    // Values beyond an int stop at its limits, and the velocity then keeps its low eight bits: 300
    // - 256 = 44, -1 gives 255, and 2147483648 stops at 2147483647, which gives 255 too.
    const Case cases[] = {
        { "36", "300", 36, 44 }, // low eight bits of the velocity
        { " 40abc", "+7", 40, 7 },
        { "x", "", 0, 0 },
        { "-5", "-1", -5, 255 },
        { "99999999999999999999", "99999999999999999999", maxInt, 255 },
        { "-99999999999999999999", "2147483648", minInt, 255 },
        { "2147483647", "256", maxInt, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numberField + " / " + c.velocityField);
        const auto result = BasslineService::parseReply ("OK;n;;1;0;1;" + c.numberField + ";" + c.velocityField);

        ASSERT_EQ (result.notes.size(), 1u);
        EXPECT_EQ (result.notes[0].number, c.number);
        EXPECT_EQ (result.notes[0].velocity, c.velocity);
    }
}

TEST (ServiceReply, BarsAreKeptWithinOneToEight)
{
    // Text without digits reads as 0 and is raised to 1. The twenty nines stop at the largest int
    // and come down to 8 instead of wrapping to a negative count.
    const std::pair<juce::String, int> cases[] = {
        { "1", 1 },
        { "8", 8 },
        { "0", 1 },
        { "9", 8 },
        { "-3", 1 },
        { "abc", 1 },
        { "99999999999999999999", 8 },
        { "4bars", 4 },
    };

    for (const auto& [field, bars] : cases)
        EXPECT_EQ (BasslineService::parseReply ("OK;b;;" + field).bars, bars) << field;
}

TEST (ServiceReply, NotesThatCannotBePlacedAreDropped)
{
    // Each entry fills two fields, position and length. Values that are not finite, negative
    // positions and lengths of zero or less are refused; 1e400 is too large for a double. The last
    // four have exponents that do not fit an int, whatever their sign.
    const juce::String unusable[] = {
        "nan;1",
        "inf;1",
        "0;nan",
        "0;inf",
        "1e400;1",
        "0;-inf",
        "-0.5;1",
        "0;0",
        "0;-1",
        "1e2147483648;1",
        "0;1e99999999999999999999",
        "0;1e-99999999999999999999",
        "0;-1e+0002147483648",
    };

    for (const auto& timing : unusable)
    {
        SCOPED_TRACE (timing);
        // The bad note stands between two good ones: dropping it must skip all four of its fields,
        // or 40 would be read out of step.
        const auto result = BasslineService::parseReply ("OK;d;;1;0;1;36;100;" + timing + ";38;100;2;0.5;40;100");

        ASSERT_TRUE (result.ok);
        ASSERT_EQ (result.notes.size(), 2u);
        EXPECT_EQ (result.notes[0].number, 36);
        EXPECT_EQ (result.notes[1].number, 40);
    }
}

TEST (ServiceReply, TimingsAreReadAsJuceReadsThem)
{
    // Leading zeros do not make an exponent too large: 1e0000000000002 is still 100. All these
    // values are exact in binary, so they can be compared for equality.
    const std::pair<juce::String, double> cases[] = {
        { "0.5", 0.5 },
        { " 2.25x", 2.25 },
        { "1e2", 100.0 },
        { "25e-1", 2.5 },
        { "1e0000000000002", 100.0 },
        { "4", 4.0 },
        { "3.", 3.0 },
        { ".5", 0.5 },
    };

    for (const auto& [field, beats] : cases)
    {
        const auto result = BasslineService::parseReply ("OK;t;;1;" + field + ";1;36;100");
        ASSERT_EQ (result.notes.size(), 1u) << field;
        EXPECT_EQ (result.notes[0].pos, beats) << field;
    }
}

TEST (ServiceReply, ReadsNoMoreNotesThanItsBound)
{
    // The surplus is ignored without making the reply an error. The last position, the bound minus
    // one, shows that the first notes are the ones kept.
    const auto result = BasslineService::parseReply (repeatedNotes (static_cast<int> (BasslineService::maxReplyNotes) + 100));

    ASSERT_TRUE (result.ok);
    ASSERT_EQ (result.notes.size(), BasslineService::maxReplyNotes);
    EXPECT_EQ (result.notes.back().pos, static_cast<double> (BasslineService::maxReplyNotes - 1));
}

TEST (ServiceReply, BytesThatAreNotTextMakeAnErrorReply)
{
    // clang-format off
    const std::string broken[] = { std::string ("OK;1;;1\xc3"), std::string ("OK;1;;1\xe2\x82"), std::string ("OK;1\0;;1", 9),
                                   std::string ("\xff\xfeO\0K\0") };
    // clang-format on

    for (const auto& bytes : broken)
    {
        // Two of these break off inside a UTF-8 sequence. Another holds a zero byte and needs its
        // explicit length, or the string would end at "OK;1", which is a good reply.
        const auto result = BasslineService::parseReplyBytes (bytes.data(), bytes.size());

        EXPECT_FALSE (result.ok);
        EXPECT_FALSE (result.failed);
        EXPECT_EQ (result.errorMessage, "The server's reply is not text.");
    }

    // The leading byte order mark must be skipped, or the first field would not be exactly OK.
    const std::string withMark ("\xef\xbb\xbfOK;\xc3\xa9t\xc3\xa9;;2");
    const auto result = BasslineService::parseReplyBytes (withMark.data(), withMark.size());
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.patternId, juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"));
    // A null pointer with size 0 gives the same message as an empty text.
    EXPECT_EQ (BasslineService::parseReplyBytes (nullptr, 0).errorMessage, "Could not connect to the bassline server.");
}
