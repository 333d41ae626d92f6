#pragma once

#include "model/MelodyModel.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace ombrelune_test
{
/** The three default notes that the Processor adds after setBars (1) */
inline void addDefaultBassLine (MelodyModel& model)
{
    model.setBars (1);
    model.addNote ({ 0.0, 0.9, 36, 127 });
    model.addNote ({ 1.5, 0.65, 36, 127 });
    model.addNote ({ 3.0, 0.8, 36, 127 });
}

inline Note makeNote (double pos, double len, int number, int velocity = 100)
{
    return { pos, len, number, static_cast<uint8_t> (velocity) };
}

/** The note numbers of the table, in table order. */
inline std::vector<int> numbersOf (MelodyModel& model)
{
    std::vector<int> result;

    for (int i = 0; i < model.numNotes; ++i)
        result.push_back (model.notes[static_cast<size_t> (i)].number);

    return result;
}

inline std::vector<double> positionsOf (MelodyModel& model)
{
    std::vector<double> result;

    for (int i = 0; i < model.numNotes; ++i)
        result.push_back (model.notes[static_cast<size_t> (i)].pos);

    return result;
}

/** Counts the change messages that a broadcaster delivers. Change messages are
    asynchronous and coalesced, so a test asks whether any arrived after pumping
    the message loop. */
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    /** Delivers what is pending and returns the number of messages received since the last call. */
    int collect()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        const int received = count;
        count = 0;
        return received;
    }

private:
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (ChangeCounter)
};
} // namespace ombrelune_test
