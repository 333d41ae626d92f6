#include "model/Melody.h"

Melody::Melody() : creationTime (juce::Time::currentTimeMillis()) {}

juce::ValueTree Melody::toValueTree() const { return juce::ValueTree ("Melody"); }

Melody Melody::fromValueTree (const juce::ValueTree&) { return {}; }
