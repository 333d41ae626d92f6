#pragma once

#include "model/LockedRegion.h"
#include "model/MelodyModel.h"
#include "model/Note.h"

#include <vector>

/** Keeps generated pitches from rubbing against the user-input notes: a test for
    semitone clashes and two corrections, one on a fresh result and one on the notes
    already in the model.

    The member functions read the model when they are called (message thread). A
    generation job copies a Hearing when it starts and works on that copy alone, on
    any thread.
*/
class UserInputClashes
{
public:
    /** What the corrections listen to: the user-input notes, and the key and the
        scale numbers (MelodyModel::scaleNotes (0)) the line sounds in. */
    struct Hearing
    {
        std::vector<Note> userNotes;
        std::vector<int> candidates;
        int transposition = 0;
    };

    explicit UserInputClashes (MelodyModel& modelToUse);

    bool clashesWithUserInput (const std::vector<Note>& notes) const;
    void avoidUserInputClashes (std::vector<Note>& notes) const;
    void avoidUserInputClashesInModel() const;

    /** The model's user-input notes, key and scale as they are now. */
    Hearing hearing() const;

    static bool clashes (const Hearing& hearing, const std::vector<Note>& notes);
    /** Corrects every note that does not start in one of the regions. */
    static void avoidClashes (const Hearing& hearing, std::vector<Note>& notes, const std::vector<LockedRegion>& regionsToKeep = {});

private:
    static bool startsInRegion (const std::vector<LockedRegion>& regions, double start);
    /** The best scale number for a note among the user-input notes it overlaps; its
        own number when it has no close neighbour or every candidate would clash. */
    static int replacementFor (const Hearing& hearing, const Note& note);

    MelodyModel& model;
};
