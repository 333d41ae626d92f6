/*
 * Returns the four addresses compiled in as macros; their order must match the declaration order
 * of the WebLinks fields.
 */
#include "editor/WebLinks.h"

#if ! defined(OMBRELUNE_MANUAL_URL) || ! defined(OMBRELUNE_UPDATES_URL) || ! defined(OMBRELUNE_MUSIC_URL) || ! defined(OMBRELUNE_PROFILE_URL)
#error "The web page addresses must be set by the build"
#endif

WebLinks WebLinks::fromBuild()
{
    return { OMBRELUNE_MANUAL_URL, OMBRELUNE_UPDATES_URL, OMBRELUNE_MUSIC_URL, OMBRELUNE_PROFILE_URL };
}
