#include "model/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct DecodingCase
{
    const char* name;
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
            EXPECT_EQ (text->toStdString(), testCase.bytes) << testCase.name;
        }
    }
}
