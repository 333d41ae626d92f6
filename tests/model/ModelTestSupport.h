#pragma once

#include "model/MelodyModel.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <string>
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

/** Whether the line the audio thread plays is the model's line as it stands:
    the same notes, key and bars. */
inline ::testing::AssertionResult playsTheLineAsItStands (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);
    const auto& played = model.getPlayedLine();

    if (played.numNotes != model.numNotes || played.scaleTransposition != model.scaleTransposition || played.bars != model.bars)
        return ::testing::AssertionFailure() << "plays " << played.numNotes << " notes in key " << played.scaleTransposition << " over "
                                             << played.bars << " bars, the line has " << model.numNotes << " in key "
                                             << model.scaleTransposition << " over " << model.bars;

    for (size_t i = 0; i < static_cast<size_t> (model.numNotes); ++i)
    {
        const auto& heard = played.notes[i];
        const auto& shown = model.notes[i];

        if (heard.pos != shown.pos || heard.len != shown.len || heard.number != shown.number || heard.velocity != shown.velocity)
            return ::testing::AssertionFailure() << "note " << i << " plays number " << heard.number << " at " << heard.pos
                                                 << ", the line has " << shown.number << " at " << shown.pos;
    }

    return ::testing::AssertionSuccess();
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
