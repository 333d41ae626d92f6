#include "generation/MidiUpdater.h"
#include "model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using ombrelune_test::makeNote;
using ombrelune_test::numbersOf;
using ombrelune_test::positionsOf;

const juce::String defaultRequest = "algorithm=riff&bars=1&bends=no&complexity=any&create_experimental=no"
                                    "&create_similar=no&generate_just_for_me=no&humanization=no&just_for_me=no"
                                    "&lock_root_note_at_start=no&pattern_id=Test&position=any&scale=min&version=1.5W";

/** A loopback address where nothing listens: a port this process bound and let go. */
ServiceSettings unreachableService()
{
    juce::StreamingSocket listener;
    const auto bound = listener.createListener (0, "127.0.0.1");
    EXPECT_TRUE (bound);
    const auto port = listener.getBoundPort();
    listener.close();

    ServiceSettings settings;
    settings.baseUrl = "http://127.0.0.1:" + juce::String (port);
    settings.connectionTimeoutMs = 2000;
    settings.stallTimeoutMs = 2000;
    return settings;
}

class MidiUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setBars (1);
        model.addNote (makeNote (0.0, 0.5, 36));
        model.addNote (makeNote (1.0, 0.5, 39));
        model.addNote (makeNote (3.0, 0.5, 43));
    }

    MelodyModel model;
    std::unique_ptr<MidiUpdater> updater = std::make_unique<MidiUpdater> (&model, unreachableService());
};
} // namespace

TEST_F (MidiUpdaterTest, StartsOnlineWithItsFlagsClear)
{
    EXPECT_EQ (updater->model, &model);
    EXPECT_FALSE (updater->busy);
    EXPECT_FALSE (updater->stopRequested);
    EXPECT_FALSE (updater->userInputAware);
    EXPECT_FALSE (updater->offlineMode);
}

TEST_F (MidiUpdaterTest, FirstConnectionFailureGeneratesOfflineWithinTheSameJob)
{
    model.errorMessage = "an earlier failure";

    updater->generateAndApply (defaultRequest);

    EXPECT_TRUE (updater->offlineMode);
    EXPECT_FALSE (updater->busy);
    EXPECT_TRUE (model.errorMessage.isEmpty()) << "the connection failure must never reach the model";
    EXPECT_EQ (model.bars, 1);
}

TEST_F (MidiUpdaterTest, OfflineGenerationFixesPositionAndComplexityAndNeverFailsToConnect)
{
    updater->offlineMode = true;

    for (const auto* request : { "bars=2&position_slider=0&complexity_slider=100", "bars=8" })
    {
        const auto result = updater->generateWithFallback (request);
        EXPECT_TRUE (result.ok) << request;
        EXPECT_FALSE (result.failed) << request;
        EXPECT_TRUE (result.errorMessage.isEmpty()) << request;
    }

    EXPECT_TRUE (updater->offlineMode);
}

TEST_F (MidiUpdaterTest, AJobStartedAfterStopWasRequestedDoesNothing)
{
    const auto undoSteps = model.undoStack.size();
    updater->stopRequested = true;

    updater->generateAndApply (defaultRequest);

    EXPECT_FALSE (updater->busy);
    EXPECT_FALSE (updater->offlineMode) << "no request may be made";
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 36, 39, 43 }));
    EXPECT_EQ (model.undoStack.size(), undoSteps);
}

TEST_F (MidiUpdaterTest, AJobIsOneUndoStepAndLeavesKeyModeTempoAndNameAlone)
{
    model.setScaleTransposition (3);
    model.mode = 2;
    model.setBpm (97.0);
    model.setMelodyName ("kept");
    model.pushUndo();
    const auto lineBefore = numbersOf (model);

    updater->generateAndApply (defaultRequest);

    EXPECT_EQ (model.getScaleTransposition(), 3);
    EXPECT_EQ (model.mode, 2);
    EXPECT_EQ (model.getBpm(), 97.0);
    EXPECT_EQ (model.getMelodyName(), "kept");

    model.undo();
    EXPECT_EQ (numbersOf (model), lineBefore);
}

TEST_F (MidiUpdaterTest, NotesInsideLockedRegionsSurviveAJob)
{
    model.addLockedRegion (0.5, 2.0);
    model.errorMessage = "an earlier failure";

    updater->generateAndApply (defaultRequest);

    // Whatever the new line holds outside the region, the note inside it stays
    // and nothing is left inside the region but what was there.
    const auto positions = positionsOf (model);
    EXPECT_NE (std::find (positions.begin(), positions.end(), 1.0), positions.end());
    EXPECT_TRUE (model.errorMessage.isEmpty());

    for (int i = 0; i < model.numNotes; ++i)
    {
        const auto& note = model.notes[static_cast<size_t> (i)];

        if (model.isInLockedRegion (note.pos))
        {
            EXPECT_EQ (note.number, 39);
        }
    }
}

TEST_F (MidiUpdaterTest, DestroyingWhileIdleReturns)
{
    updater->generateAndApply (defaultRequest);
    ASSERT_FALSE (updater->busy);

    updater.reset();
    EXPECT_EQ (updater, nullptr);
}
