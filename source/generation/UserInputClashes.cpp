#include "generation/UserInputClashes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
/** How far apart two pitch classes are on the circle of semitones, 0..6. */
int distanceBetween (int a, int b) noexcept
{
    const int d = std::abs (a - b);
    return std::min (d, 12 - d);
}

bool overlaps (const Note& user, const Note& note) noexcept
{
    return user.pos + user.len > note.pos && note.pos + note.len > user.pos;
}

int soundingClass (const Note& note, int transposition) noexcept
{
    return MelodyModel::pitchClassOf (static_cast<std::int64_t> (note.number) + transposition);
}

bool anyAtDistance (const std::vector<int>& classes, int pitchClass, int distance) noexcept
{
    return std::any_of (classes.begin(), classes.end(), [=] (int c)
                        { return distanceBetween (c, pitchClass) == distance; });
}
} // namespace

//==============================================================================
UserInputClashes::UserInputClashes (MelodyModel& modelToUse) : model (modelToUse) {}

bool UserInputClashes::clashesWithUserInput (const std::vector<Note>& notes) const
{
    return model.getNumUserNotes() > 0 && clashes (hearing(), notes);
}

void UserInputClashes::avoidUserInputClashes (std::vector<Note>& notes) const
{
    if (model.getNumUserNotes() > 0)
        avoidClashes (hearing(), notes);
}

void UserInputClashes::avoidUserInputClashesInModel() const
{
    if (model.getNumUserNotes() == 0)
        return;

    const auto heard = hearing();
    const auto regions = model.getLockedRegions();
    const int count = [this]
    { const juce::ScopedLock sl (model.lock); return model.numNotes; }();

    for (int i = 0; i < count; ++i)
    {
        auto note = *model.getNote (i);

        if (LockedRegion::anyContains (regions, note.pos))
            continue;

        const int replacement = replacementFor (heard, note);

        if (replacement == note.number)
            continue;

        note.number = replacement;
        const juce::ScopedLock sl (model.lock);

        // The table may have shrunk since the count was read.
        if (i < model.numNotes)
            model.setNote (i, note);
    }
}

UserInputClashes::Hearing UserInputClashes::hearing() const
{
    // Message thread, the model's only writer: it reads without the lock, so the
    // copy (up to maxUserNotes notes) keeps no audio block waiting.
    return { model.userNotes, model.scaleNotes (0), model.scaleTransposition };
}

//==============================================================================
bool UserInputClashes::clashes (const Hearing& hearing, const std::vector<Note>& notes)
{
    for (const auto& note : notes)
    {
        const int pitchClass = soundingClass (note, hearing.transposition);

        for (const auto& user : hearing.userNotes)
            if (overlaps (user, note) && distanceBetween (MelodyModel::pitchClassOf (user.number), pitchClass) == 1)
                return true;
    }

    return false;
}

void UserInputClashes::avoidClashes (const Hearing& hearing, std::vector<Note>& notes, const std::vector<LockedRegion>& regionsToKeep)
{
    if (hearing.userNotes.empty())
        return;

    for (auto& note : notes)
        if (! LockedRegion::anyContains (regionsToKeep, note.pos))
            note.number = replacementFor (hearing, note);
}

int UserInputClashes::replacementFor (const Hearing& hearing, const Note& note)
{
    std::vector<int> heard;

    for (const auto& user : hearing.userNotes)
        if (overlaps (user, note))
            heard.push_back (MelodyModel::pitchClassOf (user.number));

    const int pitchClass = soundingClass (note, hearing.transposition);

    if (! anyAtDistance (heard, pitchClass, 1) && ! anyAtDistance (heard, pitchClass, 2))
        return note.number;

    int best = note.number;
    int bestWeight = std::numeric_limits<int>::max();
    std::int64_t bestCloseness = std::numeric_limits<std::int64_t>::max();

    for (const int t : hearing.candidates)
    {
        const int candidateClass = MelodyModel::pitchClassOf (static_cast<std::int64_t> (t) + hearing.transposition);

        if (anyAtDistance (heard, candidateClass, 1))
            continue;

        const int weight = anyAtDistance (heard, candidateClass, 2) ? 2 : 1;
        const auto closeness = std::abs (static_cast<std::int64_t> (t) - note.number);

        // Candidates ascend, so only a strictly better one replaces the lower one found first.
        if (weight < bestWeight || (weight == bestWeight && closeness < bestCloseness))
        {
            best = t;
            bestWeight = weight;
            bestCloseness = closeness;
        }
    }

    return best;
}
