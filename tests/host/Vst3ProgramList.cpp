/*
 * Follows the hosted component to its unit interface, takes the program list id of the unit at
 * index 0 and collects the names in the list with that id. If the component, interface, unit or
 * list id is missing, the result is empty.
 */
#include "Vst3ProgramList.h"

#include "Vst3Component.h"

namespace
{
namespace Vst = Steinberg::Vst;

juce::StringArray readList (Vst::IUnitInfo& units, Vst::ProgramListID listId)
{
    juce::StringArray names;

    for (Steinberg::int32 i = 0; i < units.getProgramListCount(); ++i)
    {
        Vst::ProgramListInfo list {};

        // Lists are asked for by index but matched by id, as the two need not agree.
        if (units.getProgramListInfo (i, list) != Steinberg::kResultOk || list.id != listId)
            continue;

        for (Steinberg::int32 program = 0; program < list.programCount; ++program)
        {
            Vst::String128 name {};

            // A name that cannot be read is skipped, so later names move up and their index no
            // longer equals the program number.
            if (units.getProgramName (listId, program, name) == Steinberg::kResultOk)
                names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }

    return names;
}
} // namespace

juce::StringArray Vst3ProgramList::read (juce::AudioPluginInstance& plugin)
{
    auto* component = findVst3Component (plugin);

    if (component == nullptr)
        return {};

    Steinberg::FUnknownPtr<Vst::IUnitInfo> units (component);
    Vst::UnitInfo root {};

    // The null test comes first because the calls after it use the pointer.
    if (units == nullptr || units->getUnitInfo (0, root) != Steinberg::kResultOk
        || root.programListId == Vst::kNoProgramListId)
        return {};

    return readList (*units, root.programListId);
}
