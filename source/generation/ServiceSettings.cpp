/*
 * Fills in only the base address, from a build macro; both time-outs keep their defaults.
 */
#include "generation/ServiceSettings.h"

#ifndef OMBRELUNE_SERVICE_BASE_URL
#error "OMBRELUNE_SERVICE_BASE_URL must be set by the build"
#endif

ServiceSettings ServiceSettings::fromBuild()
{
    ServiceSettings settings;
    settings.baseUrl = OMBRELUNE_SERVICE_BASE_URL;
    return settings;
}
