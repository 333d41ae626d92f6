/*
 * Checks which documents SafeXml::parse accepts, where a null result means refusal, and that
 * accepted text still reads back as a melody. A table of short documents covers markup and
 * references, and generated documents cover the nesting depth from both sides of the limit. The
 * last test takes the opposite direction: a melody with awkward characters is written by JUCE and
 * has to pass the same parser. No state is shared between the tests.
 */
#include "model/SafeXml.h"
#include "model/Melody.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct DocumentCase
{
    const char* name;
    const char* text;
    // Whether parse must return an element. Accepted cases stand among the refused ones so that a
    // parser refusing too much fails as well.
    bool accepted;
};

// Several entries differ in one detail only: markup that is escaped inside a value is accepted
// while a bare ampersand is refused, and a declaration is accepted once but not twice.
const DocumentCase documentCases[] {
    { "declaration first", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a x=\"1\"/>", true },
    { "white space before the declaration", " \n<?xml version=\"1.0\"?><a/>", true },
    { "comment inside", "<a><!-- note --><b/></a>", true },
    { "escaped markup in a value", "<a name=\"&lt;?x?&gt;\"/>", true },
    // JUCE's reader loops for ever on this one.
    { "instruction followed by text", "<el5><?<tNsM?>M", false },
    { "instruction after the root element starts", "<a><?x?><b/></a>", false },
    { "second declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>", false },
    { "document type", "<!DOCTYPE a [<!ENTITY x \"<b/>\">]><a>&x;</a>", false },
    { "predefined entities and character references", "<a v=\"&amp;&lt;&gt;&quot;&apos;&#10;&#x1F3B8;\"/>", true },
    // JUCE's reader steps past the end of the text on these.
    { "cut-off hexadecimal reference", "<E>(N&#x0E>(N&#x2F", false },
    { "cut-off decimal reference", "<a>&#12", false },
    { "reference to code point zero", "<a v=\"&#0;\"/>", false },
    { "reference beyond the last code point", "<a v=\"&#x110000;\"/>", false },
    { "reference to a surrogate", "<a v=\"&#xD800;\"/>", false },
    { "undeclared entity", "<a>&nbsp;</a>", false },
    { "bare ampersand", "<a v=\"x & y\"/>", false },
    { "no XML at all", "OK;abc;;1", false },
    // Markup whose depth cannot be followed the way JUCE's reader descends.
    { "end tag without a start", "<a></a></b><c/>", false },
    { "comment inside a tag", "<a <!-- x --> v=\"1\"/>", false },
    { "unquoted value", "<a v=1/>", false },
    { "space before the name", "< a/>", false },
};
} // namespace

TEST (SafeXml, RefusesWhatJuceCannotReadSafely)
{
    for (const auto& testCase : documentCases)
        EXPECT_EQ (SafeXml::parse (juce::String (testCase.text)) != nullptr, testCase.accepted) << testCase.name;

    const char brokenBytes[] = "<a>\xff";
    // The byte 0xff cannot occur in valid UTF-8. The length leaves out the terminating zero that
    // sizeof counts for a string literal.
    EXPECT_EQ (SafeXml::parse (brokenBytes, sizeof (brokenBytes) - 1), nullptr);
}

namespace
{
// Puts all openings before all closings, so depth 2 gives <a><a></a></a>. The opening and closing
// texts may carry more markup, but each pair has to add exactly one level.
juce::String nested (int depth, const char* open = "<a>", const char* close = "</a>")
{
    juce::String text;
    // Reserves the full size at once, for example 30000 * (3 + 4) = 210000 bytes for the deepest
    // document, so that appending does not have to grow the text again and again.
    text.preallocateBytes (static_cast<size_t> (depth) * (std::strlen (open) + std::strlen (close)));

    for (int i = 0; i < depth; ++i)
        text << open;

    for (int i = 0; i < depth; ++i)
        text << close;

    return text;
}
} // namespace

TEST (SafeXml, RefusesNestingDeeperThanItsBoundHoweverTheMarkupHidesIt)
{
    const auto limit = SafeXml::maxNestingDepth;

    // The limit is inclusive: a document of exactly maxNestingDepth levels is still read.
    EXPECT_NE (SafeXml::parse (nested (limit)), nullptr);
    EXPECT_NE (SafeXml::parse (nested (limit, "<a x='1' y=\"/>\"><!-- </a> --><![CDATA[</a>]]>", "</a>")), nullptr);
    // Deep enough to overflow JUCE's reader, which would crash here.
    EXPECT_EQ (SafeXml::parse (nested (30000)), nullptr);

    struct Case
    {
        const char* name;
        const char* open;
        const char* close;
    };

    // Markup that JUCE's reader descends through while a count of tags would not.
    const Case cases[] {
        { "plain", "<a>", "</a>" },
        { "empty-tag marker in a value", "<a x=\"/>\">", "</a>" },
        { "end tag in a value", "<a x='</a>'>", "</a>" },
        { "end tag in a comment", "<a><!-- </a> -->", "</a>" },
        { "end tag in character data", "<a><![CDATA[</a>]]>", "</a>" },
        { "white space and attributes", "<a\n  x = \"1\"\ty='2' >", "</a >" },
    };

    for (const auto& c : cases)
    {
        // The same markup is tried at the limit and one level above it. Passing at the limit shows
        // that the refusal below comes from the depth and not from the markup itself.
        EXPECT_NE (SafeXml::parse (nested (limit, c.open, c.close)), nullptr) << c.name;
        EXPECT_EQ (SafeXml::parse (nested (limit + 1, c.open, c.close)), nullptr) << c.name;
    }

    // An opening whose end overlaps it: the reader looks for the end only after the
    // opening, so here it skips the start tag and descends through what looks like
    // an attribute's value.
    for (const auto* prefix : { "<?><r x=\"?>", "<!--><r x=\"-->" })
    {
        // Puts the nested elements where they look like the value of x, and the tail closes that
        // apparent value. As the depth passed in is the exact boundary in both checks, the <r in
        // the prefix must not count as a level.
        const auto hidden = [prefix] (int depth)
        { return juce::String (prefix) + nested (depth) + "\"/>"; };

        EXPECT_NE (SafeXml::parse (hidden (limit)), nullptr) << prefix;
        EXPECT_EQ (SafeXml::parse (hidden (limit + 1)), nullptr) << prefix;
    }
}

TEST (SafeXml, ReadsBackWhatWeWrite)
{
    Melody melody;
    // Holds text that would be refused as bare markup, a document type among it, along with
    // quotes, a line break, a tab and a character of four UTF-8 bytes. Written as an attribute
    // value it is escaped, and parse must not take it for markup.
    melody.name = juce::String::fromUTF8 ("<?odd?> & \"quoted\"\n\t<!DOCTYPE \xf0\x9f\x8e\xb8");
    melody.notes.add ({ 0.5, 0.25, 36, 100 });

    juce::ValueTree library ("SavedMelodies");
    library.appendChild (melody.toValueTree(), nullptr);
    const auto text = library.createXml()->toString();

    // The length is in bytes and not in characters, which differ here because of the four-byte
    // character.
    const auto element = SafeXml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_NE (element, nullptr);
    // The melody is the first child of the library root, so the root is converted to a tree first
    // and the child is then read as a record.
    const auto readBack = Melody::fromValueTree (juce::ValueTree::fromXml (*element).getChild (0));
    EXPECT_EQ (readBack.name, melody.name);
    ASSERT_EQ (readBack.notes.size(), 1);
    EXPECT_EQ (readBack.notes[0].number, 36);
}
