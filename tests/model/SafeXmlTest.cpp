#include "model/SafeXml.h"
#include "model/Melody.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
struct DocumentCase
{
    const char* name;
    const char* text;
    bool accepted;
};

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
};
} // namespace

TEST (SafeXml, RefusesWhatJuceCannotReadSafely)
{
    for (const auto& testCase : documentCases)
        EXPECT_EQ (SafeXml::parse (juce::String (testCase.text)) != nullptr, testCase.accepted) << testCase.name;

    const char brokenBytes[] = "<a>\xff";
    EXPECT_EQ (SafeXml::parse (brokenBytes, sizeof (brokenBytes) - 1), nullptr);
}

TEST (SafeXml, ReadsBackWhatWeWrite)
{
    Melody melody;
    melody.name = juce::String::fromUTF8 ("<?odd?> & \"quoted\"\n\t<!DOCTYPE \xf0\x9f\x8e\xb8");
    melody.notes.add ({ 0.5, 0.25, 36, 100 });

    juce::ValueTree library ("SavedMelodies");
    library.appendChild (melody.toValueTree(), nullptr);
    const auto text = library.createXml()->toString();

    const auto element = SafeXml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_NE (element, nullptr);
    const auto readBack = Melody::fromValueTree (juce::ValueTree::fromXml (*element).getChild (0));
    EXPECT_EQ (readBack.name, melody.name);
    ASSERT_EQ (readBack.notes.size(), 1);
    EXPECT_EQ (readBack.notes[0].number, 36);
}
