/*
 * Sends a table of byte strings through TextDecoding::fromUtf8 and compares, row by row, whether a
 * text comes back with what the row expects. Where one does, encoding it again must give the same
 * bytes. A further case needs a new row in the table and no new code.
 */
#include "model/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct DecodingCase
{
    const char* name;
    // A std::string made from a plain literal stops at the first zero byte, so a row that holds
    // one has to give its length, as "zero byte inside" does with 5.
    std::string bytes;
    bool valid;
};

const DecodingCase decodingCases[] {
    { "empty", "", true },
    { "plain", "OK;abc;;1", true },
    { "two- three- and four-byte sequences", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8", true },
    { "lead byte at the end", "<a>\xff", false },
    { "sequence cut short", "<a>\xe2\x82", false },
    { "continuation byte without a lead", "a\x80z", false },
    { "lead byte followed by ASCII", "\xe2zz", false },
    { "zero byte inside", std::string ("ab\0cd", 5), false },
    { "the highest code point", "\xf4\x8f\xbf\xbf", true },
    { "the last before the surrogates and the first after them", "\xed\x9f\xbf\xee\x80\x80", true },
    { "surrogate", "\xed\xa0\x80", false },
    { "past the highest code point", "\xf4\x90\x80\x80", false },
    // JUCE decodes these to the short form but counts their bytes as the short form's.
    { "overlong newline in two bytes", "OK;\xc0\x8a;1", false },
    { "overlong newline in three bytes", "\xe0\x80\x8a", false },
    { "overlong newline in four bytes", "\xf0\x80\x80\x8a", false },
    { "overlong two-byte form of a two-byte character", "\xc1\xbf", false },
    { "lead byte of a five-byte form", "\xf8\x88\x80\x80\x80", false },
    // Read past its end by JUCE's XML reader when it was let through.
    { "broken bytes inside a document",
      "<Melody name=\"a\"><Notes><Note po\xfd=\"0\" nu<Melody namm\xff\xff\xff"
      "e",
      false },
};
} // namespace

TEST (TextDecoding, AcceptsOnlyWellFormedUtf8WithoutZeroBytes)
{
    for (const auto& testCase : decodingCases)
    {
        const auto text = TextDecoding::fromUtf8 (testCase.bytes.data(), testCase.bytes.size());
        EXPECT_EQ (text.has_value(), testCase.valid) << testCase.name;

        if (text.has_value())
        {
            // Equal bytes show that nothing was dropped or replaced on the way, which has_value()
            // alone would not tell.
            EXPECT_EQ (text->toStdString(), testCase.bytes) << testCase.name;
        }
    }
}
