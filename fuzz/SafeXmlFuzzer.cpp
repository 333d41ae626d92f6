// Outside XML through the guarded reader, then through the library entry's tree
// form: nothing may crash or hang, and whatever we write back must read again.

#include "model/Melody.h"
#include "model/SafeXml.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto element = SafeXml::parse (data, size);

    if (element == nullptr)
        return 0;

    const auto melody = Melody::fromValueTree (juce::ValueTree::fromXml (*element));
    const auto written = melody.toValueTree().createXml();

    if (written == nullptr || SafeXml::parse (written->toString()) == nullptr)
        std::abort();

    return 0;
}
