#pragma once

#include "generation/ServiceSettings.h"

#include <juce_core/juce_core.h>

#include <functional>

/** Opens web pages in the user's browser. Every address the window opens goes
    through open(), which lets only plain http and https addresses through to the
    launcher; tests put a launcher of their own in place with ScopedReplacement.

    JUCE's own URL::launchInDefaultBrowser hands the address to a shell on Linux,
    where quotes, $(…) or backticks in it would run commands; the launcher here
    starts xdg-open directly with the address as its one argument.

    open() and the replacement belong to the message thread; the checks are pure
    and may run anywhere. */
class LinkLauncher
{
public:
    /** Starts a browser for an address that has passed isOpenable; true when it
        was handed on. */
    using Launcher = std::function<bool (const juce::String& address)>;

    /** Addresses longer than this are refused. */
    static constexpr int maxAddressLength = 2048;

    /** Hands the address to the launcher when isOpenable accepts it. False when it
        was refused or the launcher failed. */
    static bool open (const juce::String& address);

    /** An http or https address (scheme in any case) with a host and optional
        port, no user part, and nothing but URL characters: no white space or
        control characters, quotes, backticks, "$", parentheses, backslashes or
        angle brackets, and every "%" followed by two hex digits. */
    static bool isOpenable (const juce::String& address);

    /** An openable https address on the service's own host and port: the only
        links that text downloaded from the service may carry. */
    static bool isServiceLink (const juce::String& address, const ServiceSettings& service);

    /** The launcher in place unless a test replaces it: runs the first xdg-open
        found in the absolute folders of PATH, without a shell and with none of the
        host's open files but the standard three, and leaves no child process
        behind (the browser runs as a grandchild that the system adopts). False
        when there is no xdg-open or no process could be started. */
    static bool launchWithXdgOpen (const juce::String& address);

    /** Puts another launcher in place while it lives. */
    class ScopedReplacement
    {
    public:
        explicit ScopedReplacement (Launcher replacement);
        ~ScopedReplacement();

        ScopedReplacement (const ScopedReplacement&) = delete;
        ScopedReplacement& operator= (const ScopedReplacement&) = delete;

    private:
        Launcher previous;
    };

private:
    static Launcher& currentLauncher();
};
