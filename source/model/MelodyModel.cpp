#include "model/MelodyModel.h"

#include "model/Melody.h"

// Placeholder bodies until the model lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
MelodyModel::MelodyModel() {}
void MelodyModel::setNote (int i, const Note& note) {}
void MelodyModel::addNote (const Note& note) {}
void MelodyModel::removeNote (int i) {}
void MelodyModel::setBpm (double newBpm) {}
void MelodyModel::setBars (int newBars) {}
void MelodyModel::setId (const juce::String& newId) {}
void MelodyModel::setMelodyName (const juce::String& newName) {}
void MelodyModel::setScaleTransposition (int k) {}
void MelodyModel::setKey (int k) {}
void MelodyModel::setMode (int m) {}
void MelodyModel::convertNotesToMode (int oldMode, int newMode) {}
std::vector<int> MelodyModel::scaleNotes (int root) { return {}; }
void MelodyModel::shiftOctave (int n) {}
void MelodyModel::loadMelody (const Melody& melody) {}
int MelodyModel::soundingPitch (int number, int transposition) noexcept { return 0; }
bool MelodyModel::isInScale (int mode, int pitchClass) noexcept { return false; }
void MelodyModel::addLockedRegion (double a, double b) {}
void MelodyModel::removeLockedRange (double a, double b) {}
bool MelodyModel::isInLockedRegion (double x) { return false; }
void MelodyModel::mergeWithLockedRegions (const std::vector<Note>& newNotes) {}
void MelodyModel::setOctaveOffset (int offset) {}
void MelodyModel::restoreSnapshot (const UndoState& state) {}
