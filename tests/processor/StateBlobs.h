#pragma once

#include "processor/Processor.h"

#include <gtest/gtest.h>

/** Stored state blobs for the state tests: fixture files kept beside the tests,
    and blobs wrapped here around a text of the test's own. */
namespace StateBlobs
{
inline juce::MemoryBlock readFixture (const char* name)
{
    juce::MemoryBlock blob;
    const auto file = juce::File (OMBRELUNE_STATE_FIXTURES).getChildFile (name);
    EXPECT_TRUE (file.loadFileAsData (blob)) << file.getFullPathName();
    return blob;
}

/** JUCE's binary XML wrapping around any text, which need not be XML. */
inline juce::MemoryBlock wrap (const juce::String& text)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    const auto length = text.getNumBytesAsUTF8();
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (length));
    out.write (text.toRawUTF8(), length);
    out.writeByte (0);
    return blob;
}

inline juce::MemoryBlock wrapState (const juce::String& pluginStateChildren)
{
    return wrap ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PluginState>" + pluginStateChildren + "</PluginState>");
}

inline juce::MemoryBlock save (Processor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

inline void restore (Processor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

inline std::string asText (const juce::MemoryBlock& blob)
{
    return std::string (static_cast<const char*> (blob.getData()), blob.getSize());
}
} // namespace StateBlobs
