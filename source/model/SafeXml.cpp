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
    // One pass that looks only where a declaration can start: a case-blind search of
    // the whole text for each keyword costs more than parsing a large library.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p != '<' || p[1] != '!')
            continue;

        const auto keyword = p + 2;

        if (keyword.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0
            || keyword.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("ENTITY"), 6) == 0)
            return true;
    }

    return false;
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

bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

/** Follows the markup the way JUCE's reader descends through it, without descending:
    the depth of elements it reaches, or none when the markup is of a form it cannot
    follow (a tag it cannot read, markup inside a tag, an end tag without a start). */
class NestingScanner
{
public:
    explicit NestingScanner (const juce::String& text) : p (text.getCharPointer()) {}

    bool staysWithin (int limit)
    {
        while (! p.isEmpty())
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (! readMarkup() || depth > limit)
                return false;
        }

        return true;
    }

private:
    /** One piece of markup, from its '<'. */
    bool readMarkup()
    {
        if (startsWith ("<!--"))
            return skipPast ("<!--", "-->");

        if (startsWith ("<![CDATA["))
            return skipPast ("<![CDATA[", "]]>");

        if (startsWith ("<?"))
            return skipPast ("<?", "?>");

        if (startsWith ("</"))
            return --depth >= 0 && skipPast ("</", ">");

        ++p;
        return readStartTag();
    }

    /** After the '<': the name, then attributes with quoted values, up to "/>" or ">". */
    bool readStartTag()
    {
        if (! skipName())
            return false;

        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (startsWith ("/>"))
            {
                p += 2;
                return true;
            }

            if (*p == '>')
            {
                ++p;
                ++depth;
                return true;
            }

            if (! skipName() || ! skipEquals() || ! skipQuotedValue())
                return false;
        }
    }

    bool skipName()
    {
        const auto start = p;

        while (! p.isEmpty() && isNameCharacter (*p))
            ++p;

        return p != start;
    }

    bool skipEquals()
    {
        p.incrementToEndOfWhitespace();

        if (*p != '=')
            return false;

        ++p;
        p.incrementToEndOfWhitespace();
        return true;
    }

    bool skipQuotedValue()
    {
        const auto quote = *p;

        if (quote != '"' && quote != '\'')
            return false;

        ++p;
        const auto end = p.indexOf (quote);

        if (end < 0)
            return false;

        p += end + 1;
        return true;
    }

    bool startsWith (const char* markup) const
    {
        return p.compareUpTo (juce::CharPointer_ASCII (markup), static_cast<int> (std::strlen (markup))) == 0;
    }

    /** Like JUCE's reader, looks for the end only after the opening: in "<?>" or
        "<!-->" the end would otherwise overlap the opening, and what the reader takes
        for markup would pass here for text, or the other way round. */
    bool skipPast (const char* opening, const char* end)
    {
        p += static_cast<int> (std::strlen (opening));
        const auto found = p.indexOf (juce::CharPointer_ASCII (end));

        if (found < 0)
            return false;

        p += found + static_cast<int> (std::strlen (end));
        return true;
    }

    juce::String::CharPointerType p;
    int depth = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> SafeXml::parse (const void* data, size_t size)
{
    if (const auto text = TextDecoding::fromUtf8 (data, size))
        return parse (*text);

    return nullptr;
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::String& text)
{
    if (! hasOnlyLeadingDeclaration (text) || declaresDocumentType (text) || ! hasOnlyWellFormedReferences (text)
        || ! NestingScanner (text).staysWithin (maxNestingDepth))
        return nullptr;

    return juce::parseXML (text);
}
