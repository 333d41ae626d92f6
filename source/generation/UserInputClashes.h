#pragma once

#include "model/LockedRegion.h"
#include "model/MelodyModel.h"
#include "model/Note.h"

#include <vector>

/** Keeps generated pitches from rubbing against the user-input notes: a test for
    semitone clashes and two corrections, one on a fresh result and one on the notes
    already in the model. Message thread only, inside a generation job. */
class UserInputClashes
{
public:
    explicit UserInputClashes (MelodyModel& modelToUse);

    bool clashesWithUserInput (const std::vector<Note>& notes) const;
    void avoidUserInputClashes (std::vector<Note>& notes) const;
    void avoidUserInputClashesInModel() const;

private:
    struct Context;

    Context makeContext() const;
    /** The best scale number for a note among the user-input notes it overlaps; its
        own number when it has no close neighbour or every candidate would clash. */
    static int replacementFor (const Context& context, const Note& note);

    MelodyModel& model;
};
