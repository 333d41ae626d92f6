#pragma once

#include "generation/ServiceSettings.h"
#include "model/MelodyModel.h"
#include "support/TestService.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <initializer_list>

namespace ombrelune_test
{
/** The test's own service, with time limits far below the plug-in's. */
inline ServiceSettings serviceAt (const juce::String& baseUrl, int timeoutMs = 2000)
{
    ServiceSettings settings;
    settings.baseUrl = baseUrl;
    settings.connectionTimeoutMs = timeoutMs;
    settings.stallTimeoutMs = timeoutMs;
    return settings;
}

/** A successful reply as the service writes it. */
inline TestService::Reply okReply (const juce::String& id, int bars, std::initializer_list<Note> notes, bool held = false)
{
    juce::StringArray fields { "OK", id, "", juce::String (bars) };

    for (const auto& note : notes)
    {
        fields.add (juce::String (note.pos));
        fields.add (juce::String (note.len));
        fields.add (juce::String (note.number));
        fields.add (juce::String (note.velocity));
    }

    const auto text = fields.joinIntoString (";");
    return held ? TestService::Reply::held (text) : TestService::Reply::text (text);
}

/** The table as "pos/len/number" items, in table order. */
inline juce::String describe (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);
    juce::StringArray items;

    for (int i = 0; i < model.numNotes; ++i)
    {
        const auto& note = model.notes[static_cast<size_t> (i)];
        items.add (juce::String (note.pos) + "/" + juce::String (note.len) + "/" + juce::String (note.number));
    }

    return items.joinIntoString (" ");
}

/** Runs the message loop until the condition holds; false when it still does not
    after a limit far beyond what a working client needs. */
inline bool pumpMessagesUntil (const std::function<bool()>& condition, double limitMs = 20000.0)
{
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + limitMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > giveUpAt)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}
} // namespace ombrelune_test
