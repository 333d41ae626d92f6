#pragma once

#include "generation/LocalGenResult.h"

/** The outcome of one generation, from the bassline service or from the offline
    generator: the generator's record, plus `failed`, which marks a service that
    could not be reached or sent nothing at all: the trigger of offline mode. */
struct GenerationResult : LocalGenResult
{
    bool failed = false;
};
