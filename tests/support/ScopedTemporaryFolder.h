#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

/** A fresh, empty folder that the framework takes for the temporary folder while
    the object lives (TMPDIR, which it reads at every call), removed with it. */
class ScopedTemporaryFolder
{
public:
    ScopedTemporaryFolder()
    {
        if (const auto* old = std::getenv ("TMPDIR"))
            previous = old;

        // mkdtemp: test processes run side by side and must never share a folder.
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ombrelune-tmp-XXXXXX").getFullPathName().toStdString();

        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();

        folder = juce::File (pattern);
        ::setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryFolder()
    {
        if (previous.has_value())
            ::setenv ("TMPDIR", previous->c_str(), 1);
        else
            ::unsetenv ("TMPDIR");

        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    ScopedTemporaryFolder (const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator= (const ScopedTemporaryFolder&) = delete;

private:
    std::optional<std::string> previous;
    juce::File folder;
};
