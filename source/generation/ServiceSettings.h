#pragma once

#include <juce_core/juce_core.h>

/** Where the bassline service lives and how long a request may take. The owner
    hands it to the client: the plug-in takes the address the build was given,
    tests point it at a server of their own on the loopback interface. */
struct ServiceSettings
{
    /** Scheme and host (and port), without a trailing slash. */
    juce::String baseUrl;

    /** How long connecting may take, as JUCE's own default on other platforms. */
    int connectionTimeoutMs = 30000;

    /** A transfer that delivers nothing more for this long is ended (data counts in
        chunks of a few KiB); connecting plus this is also the limit of a whole
        exchange, so a server that sends slowly cannot hold the caller either. */
    int stallTimeoutMs = 30000;

    /** The address this build was configured with. */
    static ServiceSettings fromBuild();
};
