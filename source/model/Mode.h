#pragma once

/** The modes of a bass line, numbered as the model, the plug-in state, the library
    and the offline generator's scale rows number them. The model keeps a mode as
    a plain int: a stored number other than these plays with the Minor scale and
    converts no note. */
namespace Mode
{
enum Value : int
{
    major = 0,
    minor = 1,
    /** Phrygian with a major third, "PhrDom" to the user and "phr" in a request. */
    phrygianDominant = 2
};
} // namespace Mode
