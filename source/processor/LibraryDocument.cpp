/*
 * Turns a list of melodies into XML bytes and back. Writing streams the text front to back: an
 * ElementWriter starts an element and leaves its tag open, and the caller ends it with "/>" or
 * with ">" and a later closeElement. Reading goes through SafeXml and a ValueTree instead.
 * LibraryFile compares entries with what such a round trip gives, so attribute names and number
 * formats must suit both directions.
 */
#include "processor/LibraryDocument.h"

#include "model/NumberText.h"
#include "model/SafeXml.h"

#include <juce_data_structures/juce_data_structures.h>

namespace
{
const juce::Identifier savedMelodiesType { "SavedMelodies" };

constexpr int lineWrapLength = 60;
const char* const newLine = "\r\n";

/** Writes one element's start as JUCE's XML writer does: attributes on one line
    until it runs past the wrap length, then on a new line under the first. */
class ElementWriter
{
public:
    // For a Note at indentation 6 the wrap indent is 6 + 4 + 1 = 11. As begin adds a space, a
    // wrapped name starts after 12 characters, just under the first attribute's name.
    ElementWriter (juce::MemoryOutputStream& output, int indentation, const char* tag)
        : out (output), attributeIndent (static_cast<size_t> (indentation) + std::strlen (tag) + 1)
    {
        out.writeRepeatedByte (' ', static_cast<size_t> (indentation));
        out.writeByte ('<');
        out.write (tag, std::strlen (tag));
    }

    void number (const char* name, double value)
    {
        char text[NumberText::maxLength];
        raw (name, text, NumberText::write (text, value));
    }

    void number (const char* name, juce::int64 value)
    {
        char text[NumberText::maxLength];
        raw (name, text, NumberText::write (text, value));
    }

    void text (const char* name, const juce::String& value)
    {
        const auto start = begin (name);
        writeEscaped (value);
        end (start);
    }

private:
    void raw (const char* name, const char* value, size_t length)
    {
        const auto start = begin (name);
        out.write (value, length);
        end (start);
    }

    juce::int64 begin (const char* name)
    {
        // Tested before an attribute is written, so a line may run past the limit: after 60
        // characters the next attribute still joins it, after 61 it wraps.
        if (lineLength > lineWrapLength)
        {
            out.write (newLine, 2);
            out.writeRepeatedByte (' ', attributeIndent);
            lineLength = 0;
        }

        // Taken after any wrap and before the space, so end counts the space, name, quotes and
        // escaped value, but neither the indent nor the tag.
        const auto start = out.getPosition();
        out.writeByte (' ');
        out.write (name, std::strlen (name));
        out.write ("=\"", 2);
        return start;
    }

    void end (juce::int64 start)
    {
        out.writeByte ('"');
        lineLength += static_cast<int> (out.getPosition() - start);
    }

    static bool isLegal (juce::juce_wchar c) noexcept
    {
        // strchr also finds the terminating zero of its list, hence the test for c != 0. The
        // apostrophe can stay unescaped because values stand in double quotes.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || (c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", static_cast<int> (c)) != nullptr && c != 0);
    }

    /** Every character outside plain ASCII punctuation and letters becomes a reference,
        line ends included, exactly as JUCE escapes an attribute. */
    void writeEscaped (const juce::String& value)
    {
        for (auto p = value.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (isLegal (c))
            {
                out.writeByte (static_cast<char> (c));
                continue;
            }

            switch (c)
            {
                // clang-format off
                case '&': out << "&amp;"; break;
                case '"': out << "&quot;"; break;
                case '>': out << "&gt;"; break;
                case '<': out << "&lt;"; break;
                // A line feed becomes "&#10;"; written raw, a conforming XML parser would turn it
                // into a space. The cast makes the stream print the code as a number.
                default:  out << "&#" << static_cast<int> (c) << ';'; break;
                    // clang-format on
            }
        }
    }

    juce::MemoryOutputStream& out;
    const size_t attributeIndent;
    int lineLength = 0;
};

void closeElement (juce::MemoryOutputStream& out, int indentation, const char* tag)
{
    out.write (newLine, 2);
    out.writeRepeatedByte (' ', static_cast<size_t> (indentation));
    out << "</" << tag << '>';
}

void writeNote (juce::MemoryOutputStream& out, const Note& note)
{
    out.write (newLine, 2);
    ElementWriter element (out, 6, "Note");
    element.number ("pos", note.pos);
    element.number ("len", note.len);
    // The cast selects the int64 overload; a plain int would match the double and int64 versions
    // equally well and not compile.
    element.number ("number", static_cast<juce::int64> (note.number));
    element.number ("velocity", static_cast<juce::int64> (note.velocity));
    out.write ("/>", 2);
}

void writeEntry (juce::MemoryOutputStream& out, const Melody& entry)
{
    // Elements below the root write their line break before themselves, so nothing needs to know
    // whether another one follows.
    out.write (newLine, 2);
    {
        ElementWriter element (out, 2, "Melody");
        element.text ("name", entry.name);
        element.number ("bpm", entry.bpm);
        element.number ("bars", static_cast<juce::int64> (entry.bars));
        element.number ("creationTime", entry.creationTime);
        element.number ("scaleTransposition", static_cast<juce::int64> (entry.scaleTransposition));
        element.number ("mode", static_cast<juce::int64> (entry.mode));
    }
    out.writeByte ('>');
    out.write (newLine, 2);
    ElementWriter notes (out, 4, "Notes");

    if (entry.notes.isEmpty())
    {
        out.write ("/>", 2);
    }
    else
    {
        out.writeByte ('>');

        for (const auto& note : entry.notes)
            writeNote (out, note);

        closeElement (out, 4, "Notes");
    }

    closeElement (out, 2, "Melody");
}
} // namespace

juce::MemoryBlock LibraryDocument::write (const juce::Array<Melody>& library)
{
    juce::MemoryBlock bytes;
    {
        // The stream may reserve more room in the block than it fills and trims it when destroyed,
        // so the inner scope must end before the bytes are returned.
        juce::MemoryOutputStream out (bytes, false);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << newLine << newLine;
        ElementWriter root (out, 0, "SavedMelodies");

        if (library.isEmpty())
        {
            out.write ("/>", 2);
        }
        else
        {
            out.writeByte ('>');

            for (const auto& entry : library)
                writeEntry (out, entry);

            closeElement (out, 0, "SavedMelodies");
        }

        out.write (newLine, 2);
    }
    return bytes;
}

std::optional<juce::Array<Melody>> LibraryDocument::read (const void* data, size_t size)
{
    const auto root = SafeXml::parse (data, size);

    if (root == nullptr)
        return std::nullopt;

    const auto tree = juce::ValueTree::fromXml (*root);

    // An empty array means a library without entries, while nullopt makes LibraryFile treat the
    // file as unreadable and move it aside when saving. A document with another root must
    // therefore not pass as an empty library.
    if (! tree.hasType (savedMelodiesType))
        return std::nullopt;

    juce::Array<Melody> entries;
    entries.ensureStorageAllocated (tree.getNumChildren());

    for (const auto& child : tree)
        entries.add (Melody::fromValueTree (child));

    return entries;
}
