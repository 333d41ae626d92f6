#include "model/SafeXml.h"

#include "model/TextDecoding.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
bool hasOnlyLeadingDeclaration (const juce::String& text)
{
    const auto start = text.indexOfChar ('<');
    const auto firstInstruction = text.indexOf ("<?");

    if (firstInstruction < 0)
        return true;

    return firstInstruction == start
           && text.substring (0, start).trim().isEmpty()
           && text.indexOf (firstInstruction + 2, "<?") < 0;
}

bool declaresDocumentType (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

bool isUsableCodePoint (juce::int64 code)
{
    return code > 0 && code <= 0x10ffff && ! (code >= 0xd800 && code <= 0xdfff);
}

/** A character reference "#123;" or "#x7b;" (after the ampersand); moves past it. */
bool readCharacterReference (juce::String::CharPointerType& p)
{
    ++p; // '#'
    const bool hex = *p == 'x' || *p == 'X';
    const int maxDigits = hex ? 6 : 7;

    if (hex)
        ++p;

    juce::int64 code = 0;
    int digits = 0;

    for (; *p != ';'; ++p)
    {
        const int value = hex ? juce::CharacterFunctions::getHexDigitValue (*p)
                              : (juce::CharacterFunctions::isDigit (*p) ? static_cast<int> (*p - '0') : -1);

        if (value < 0 || ++digits > maxDigits)
            return false;

        code = code * (hex ? 16 : 10) + value;
    }

    ++p; // ';'
    return digits > 0 && isUsableCodePoint (code);
}

/** JUCE's reader steps past the end of the text on a cut-off or malformed reference,
    and turns references into any code point at all, zero included. Every ampersand
    must begin one of the five predefined entities or a character reference that
    names a real character. */
bool hasOnlyWellFormedReferences (const juce::String& text)
{
    static const char* const predefined[] { "amp;", "quot;", "apos;", "lt;", "gt;" };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (*p != '&')
        {
            ++p;
            continue;
        }

        ++p;

        if (*p == '#')
        {
            if (! readCharacterReference (p))
                return false;

            continue;
        }

        const auto* match = std::find_if (std::begin (predefined), std::end (predefined), [&p] (const char* name)
                                          { return p.compareUpTo (juce::CharPointer_ASCII (name), static_cast<int> (std::strlen (name))) == 0; });

        if (match == std::end (predefined))
            return false;

        p += static_cast<int> (std::strlen (*match));
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> SafeXml::parse (const void* data, size_t size)
{
    if (const auto text = TextDecoding::fromUtf8 (data, size))
        return parse (*text);

    return nullptr;
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::String& text)
{
    if (! hasOnlyLeadingDeclaration (text) || declaresDocumentType (text) || ! hasOnlyWellFormedReferences (text))
        return nullptr;

    return juce::parseXML (text);
}
