#include "generation/UserInputClashes.h"

// Placeholder until the clash correction lands.
UserInputClashes::UserInputClashes (MelodyModel& modelToUse) : model (modelToUse) {}
bool UserInputClashes::clashesWithUserInput (const std::vector<Note>&) const { return model.getNumUserNotes() < 0; }
void UserInputClashes::avoidUserInputClashes (std::vector<Note>&) const {}
void UserInputClashes::avoidUserInputClashesInModel() const {}
