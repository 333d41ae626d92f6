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
/** What one correction pass needs of the model, read once. */
struct UserInputClashes::Context
{
    const std::vector<Note>& userNotes;
    std::vector<int> candidates;
    int transposition = 0;
};

UserInputClashes::UserInputClashes (MelodyModel& modelToUse) : model (modelToUse) {}

bool UserInputClashes::clashesWithUserInput (const std::vector<Note>& notes) const
{
    const auto& userNotes = model.userNotes;

    if (userNotes.empty())
        return false;

    const int transposition = model.getScaleTransposition();

    for (const auto& note : notes)
    {
        const int pitchClass = soundingClass (note, transposition);

        for (const auto& user : userNotes)
            if (overlaps (user, note) && distanceBetween (MelodyModel::pitchClassOf (user.number), pitchClass) == 1)
                return true;
    }

    return false;
}

void UserInputClashes::avoidUserInputClashes (std::vector<Note>& notes) const
{
    if (model.userNotes.empty())
        return;

    const auto context = makeContext();

    for (auto& note : notes)
        note.number = replacementFor (context, note);
}

void UserInputClashes::avoidUserInputClashesInModel() const
{
    if (model.userNotes.empty())
        return;

    const auto context = makeContext();
    const auto regions = model.getLockedRegions();
    const int count = [this]
    { const juce::ScopedLock sl (model.lock); return model.numNotes; }();

    for (int i = 0; i < count; ++i)
    {
        auto note = *model.getNote (i);

        if (LockedRegion::anyContains (regions, note.pos))
            continue;

        const int replacement = replacementFor (context, note);

        if (replacement == note.number)
            continue;

        note.number = replacement;
        const juce::ScopedLock sl (model.lock);

        // The table may have shrunk since the count was read.
        if (i < model.numNotes)
            model.setNote (i, note);
    }
}

//==============================================================================
UserInputClashes::Context UserInputClashes::makeContext() const
{
    return { model.userNotes, model.scaleNotes (0), model.getScaleTransposition() };
}

int UserInputClashes::replacementFor (const Context& context, const Note& note)
{
    std::vector<int> heard;

    for (const auto& user : context.userNotes)
        if (overlaps (user, note))
            heard.push_back (MelodyModel::pitchClassOf (user.number));

    const int pitchClass = soundingClass (note, context.transposition);

    if (! anyAtDistance (heard, pitchClass, 1) && ! anyAtDistance (heard, pitchClass, 2))
        return note.number;

    int best = note.number;
    int bestWeight = std::numeric_limits<int>::max();
    std::int64_t bestCloseness = std::numeric_limits<std::int64_t>::max();

    for (const int t : context.candidates)
    {
        const int candidateClass = MelodyModel::pitchClassOf (static_cast<std::int64_t> (t) + context.transposition);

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
