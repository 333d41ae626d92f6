/*
 * Runs MidiUpdater against a local TestService and checks what its jobs leave in the MelodyModel.
 * generateAndApply finishes the job before it returns, so the tests read the model straight after
 * the call. A good reply passes through the octave shift, the scale and the locked regions and is
 * written as one undo step; an error reply changes only the error text. A lost service switches
 * the updater to lines of its own, and awareness of user notes adds retries and a correction.
 */
#include "generation/MidiUpdater.h"
#include "generation/BasslineGenerator.h"
#include "model/ModelTestSupport.h"
#include "support/GenerateRequests.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using ombrelune_test::describe;
using ombrelune_test::makeNote;
using ombrelune_test::okReply;
using ombrelune_test::serviceAt;

const juce::String defaultRequest = defaultGenerateRequest();

/** A loopback address where nothing listens: a port this process bound and let go. */
ServiceSettings unreachableService()
{
    // Port 0 lets the system pick a free port, whose number has to be read while the listener is
    // still open. After the close, connections to it are refused on this machine, so no remote
    // host is involved.
    juce::StreamingSocket listener;
    const auto bound = listener.createListener (0, "127.0.0.1");
    EXPECT_TRUE (bound);
    const auto port = listener.getBoundPort();
    listener.close();

    return serviceAt ("http://127.0.0.1:" + juce::String (port));
}

// Each note reads position/length/number, the first two in beats. The list follows the model's
// order, not time: after a merge the locked notes stand behind the new ones.
const juce::String initialLine = "0/0.5/36 1/0.5/39 3/0.5/43";

class MidiUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override { resetLine(); }

    // Loops call this again so that no pass inherits notes, bars or locks from the one before. It
    // returns void because ASSERT_EQ needs that; a failure ends this method, not its caller.
    void resetLine()
    {
        model.clear();
        model.clearLockedRegions();
        model.setBars (1);
        model.addNote (makeNote (0.0, 0.5, 36));
        model.addNote (makeNote (1.0, 0.5, 39));
        model.addNote (makeNote (3.0, 0.5, 43));
        ASSERT_EQ (describe (model), initialLine);
    }

    size_t numRequests() const { return server.getRequests().size(); }

    // The updater has to stay last: its initialiser needs the server's URL and the model's
    // address, and reverse destruction removes it before the objects it uses.
    TestService server;
    MelodyModel model;
    std::unique_ptr<MidiUpdater> updater = std::make_unique<MidiUpdater> (&model, serviceAt (server.getBaseUrl()));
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

TEST_F (MidiUpdaterTest, WritesTheServicesLineAsOneUndoStepAndLeavesKeyModeTempoAndNameAlone)
{
    server.replyToAll (okReply ("abc", 2, { makeNote (0.0, 0.5, 36), makeNote (4.0, 1.0, 41) }));
    // The reply has no field for key, mode, tempo or name, so these must survive; key 3 does not
    // move the notes either. The name stays only on this path: startGeneration empties it at once.
    model.setScaleTransposition (3);
    model.mode = 2;
    model.setBpm (97.0);
    model.setMelodyName ("kept");
    model.errorMessage = "an earlier failure";

    updater->generateAndApply (defaultRequest);

    ASSERT_EQ (numRequests(), 1u);
    EXPECT_EQ (server.getRequests()[0].rawQuery, defaultRequest);
    EXPECT_FALSE (updater->offlineMode);
    EXPECT_EQ (describe (model), "0/0.5/36 4/1/41");
    EXPECT_EQ (model.getId(), "abc");
    EXPECT_EQ (model.bars, 2);
    EXPECT_TRUE (model.errorMessage.isEmpty());
    EXPECT_EQ (model.getScaleTransposition(), 3);
    EXPECT_EQ (model.mode, 2);
    EXPECT_EQ (model.getBpm(), 97.0);
    EXPECT_EQ (model.getMelodyName(), "kept");

    // One undo has to restore the notes and the bar count together, 2 back to 1.
    model.undo();
    EXPECT_EQ (describe (model), initialLine);
    EXPECT_EQ (model.bars, 1);

    model.redo();
    EXPECT_EQ (describe (model), "0/0.5/36 4/1/41");
}

TEST_F (MidiUpdaterTest, SnapsTheNewLineToTheModelsScale)
{
    // Both notes move by a semitone to fit mode 1: 37 down to 36, 40 up to 41.
    server.replyToAll (okReply ("x", 1, { makeNote (0.0, 0.5, 37), makeNote (1.0, 0.5, 40) }));
    model.setMode (1);

    updater->generateAndApply (defaultRequest);

    EXPECT_EQ (describe (model), "0/0.5/36 1/0.5/41");
}

TEST_F (MidiUpdaterTest, ShiftsTheNewLineByTheOctaveOffsetWithinMidiRange)
{
    struct Case
    {
        int octave;
        int replied;
        int expected;
    };

    // An octave is twelve semitones and the sum is clamped to 0..127: 24 - 36 = -12 becomes 0, 100
    // + 36 = 136 becomes 127. In the last two rows a plain int sum would overflow before a clamp
    // could act.
    const Case cases[] {
        { -3, 24, 0 },
        { -3, 30, 0 },
        { 3, 100, 127 },
        { 3, 24, 60 },
        { -1, 41, 29 },
        { 3, std::numeric_limits<int>::max(), 127 },
        { -3, std::numeric_limits<int>::min(), 0 },
    };

    for (const auto& c : cases)
    {
        server.replyToAll (okReply ("x", 1, { makeNote (0.0, 0.5, c.replied) }));
        model.setOctaveOffset (c.octave);

        updater->generateAndApply (defaultRequest);

        ASSERT_EQ (model.numNotes, 1);
        EXPECT_EQ (model.notes[0].number, c.expected) << c.replied << " at octave " << c.octave;
    }
}

TEST_F (MidiUpdaterTest, MergesTheNewLineWithTheLockedRegions)
{
    model.clear();
    model.addNote (makeNote (2.25, 0.5, 39));
    model.addLockedRegion (2.0, 3.0);
    // The note at 1 would last until 2.5, so it is cut to 0.9375 and ends a sixteenth of a beat
    // before the region. The note at 2.5 starts inside the region and is dropped in favour of the
    // locked one.
    server.replyToAll (okReply ("merged", 1, { makeNote (1.0, 1.5, 36), makeNote (2.5, 0.5, 43) }));

    updater->generateAndApply (defaultRequest);

    EXPECT_EQ (describe (model), "1/0.9375/36 2.25/0.5/39");
    EXPECT_EQ (model.getId(), "merged");

    model.undo();
    EXPECT_EQ (describe (model), "2.25/0.5/39");
}

TEST_F (MidiUpdaterTest, AnOkReplyWithoutFieldsEmptiesTheLineOutsideTheLockedRegions)
{
    struct Case
    {
        bool lockSecondBeat;
        const char* expected;
    };

    // Without a bars field the reply counts as one bar, and its missing id clears the old one. The
    // lock covers beats 1 to 2, so of the three notes only the one at 1 can survive.
    for (const auto& c : { Case { false, "" }, Case { true, "1/0.5/39" } })
    {
        resetLine();
        model.setBars (2);
        model.setId ("old");

        if (c.lockSecondBeat)
            model.addLockedRegion (1.0, 2.0);

        server.replyToAll (TestService::Reply::text ("OK"));
        updater->generateAndApply (defaultRequest);

        EXPECT_EQ (describe (model), c.expected);
        EXPECT_EQ (model.bars, 1);
        EXPECT_TRUE (model.getId().isEmpty());
        EXPECT_FALSE (updater->offlineMode);
    }
}

TEST_F (MidiUpdaterTest, AnErrorReplyKeepsTheLineAndShowsTheTextUntilTheNextSuccess)
{
    for (const auto lockFirstBeat : { false, true })
    {
        resetLine();
        // Each pass uses up all three replies, one per job, so the next pass starts with the first
        // again.
        server.queueReply (okReply ("first", 1, { makeNote (0.0, 0.5, 36), makeNote (2.0, 0.5, 43) }));
        server.queueReply (TestService::Reply::text ("ERROR;limit reached"));
        server.queueReply (okReply ("second", 1, { makeNote (1.0, 0.5, 41) }));

        updater->generateAndApply (defaultRequest);
        const auto undoSteps = model.undoStack.size();

        updater->generateAndApply (defaultRequest);

        EXPECT_EQ (model.errorMessage, "The server replied with an error:\n\nERROR\nlimit reached");
        EXPECT_EQ (describe (model), "0/0.5/36 2/0.5/43");
        EXPECT_EQ (model.getId(), "first");
        EXPECT_EQ (model.undoStack.size(), undoSteps);
        EXPECT_FALSE (updater->offlineMode) << "an error reply is an answer, not a lost service";

        // The lock covers the note at 0 that the first reply wrote. Its end is exclusive: the new
        // note at 1 is kept.
        if (lockFirstBeat)
            model.addLockedRegion (0.0, 1.0);

        updater->generateAndApply (defaultRequest);

        EXPECT_TRUE (model.errorMessage.isEmpty()) << "locked: " << lockFirstBeat;
        EXPECT_EQ (model.getId(), "second");
        EXPECT_EQ (describe (model), lockFirstBeat ? "1/0.5/41 0/0.5/36" : "1/0.5/41");
    }
}

TEST_F (MidiUpdaterTest, AnnouncesEveryFinishedJob)
{
    ombrelune_test::ChangeCounter clientChanges (*updater);
    ombrelune_test::ChangeCounter modelChanges (model);

    // An error leaves the line alone but still changes the model's error text, so listeners of
    // both objects have to hear of it.
    for (const auto* reply : { "OK;a;;1;0;1;36;100", "ERROR;busy" })
    {
        server.replyToAll (TestService::Reply::text (reply));
        updater->generateAndApply (defaultRequest);

        EXPECT_GT (clientChanges.collect(), 0) << reply;
        EXPECT_GT (modelChanges.collect(), 0) << reply;
    }
}

TEST_F (MidiUpdaterTest, TheFirstConnectionFailureStillGivesALineWithinTheSameJob)
{
    MidiUpdater unreachable (&model, unreachableService());
    model.errorMessage = "an earlier failure";

    unreachable.generateAndApply (defaultRequest);

    // The job that finds the service gone sets the flag and goes on with a local line, marked by
    // its id prefix. The earlier error text is cleared as after an online success.
    EXPECT_TRUE (unreachable.offlineMode);
    EXPECT_TRUE (model.errorMessage.isEmpty()) << "the connection failure must never reach the model";
    EXPECT_NE (describe (model), initialLine);
    EXPECT_TRUE (model.getId().startsWith ("local-")) << model.getId();
    EXPECT_GT (model.numNotes, 0);
    EXPECT_EQ (model.bars, 1);
}

TEST_F (MidiUpdaterTest, OfflineModeAsksTheServiceNothingUntilItIsCleared)
{
    // An empty body counts as a lost service, unlike ERROR. The flag outlasts the job, so the
    // second call leaves the request count at 1.
    server.queueReply (TestService::Reply::text (""));

    updater->generateAndApply (defaultRequest);
    ASSERT_EQ (numRequests(), 1u);
    EXPECT_TRUE (updater->offlineMode);
    EXPECT_TRUE (model.errorMessage.isEmpty());

    updater->generateAndApply (defaultRequest);
    EXPECT_EQ (numRequests(), 1u);

    // The editor's OFFLINE MODE label clears the flag: the next job tries again.
    server.replyToAll (okReply ("back", 1, { makeNote (0.0, 1.0, 36) }));
    updater->offlineMode = false;
    updater->generateAndApply (defaultRequest);

    EXPECT_EQ (numRequests(), 2u);
    EXPECT_EQ (model.getId(), "back");
}

TEST_F (MidiUpdaterTest, OfflineLinesIgnoreThePositionAndComplexityOfTheRequest)
{
    const juce::String request = "bars=2&position_slider=0&complexity_slider=100&lock_root=yes";
    auto params = BasslineGenerator::parseRequestString (request);
    // Proves that the request's position is really read, so that 50 is a change. Offline lines use
    // 50 for position and complexity, while the two bars still come from the request.
    ASSERT_EQ (params.position, 0);
    params.position = 50;
    params.complexity = 50;

    std::mt19937 engine (11);
    const auto expected = BasslineGenerator::generate (engine, params);
    // With the same seed and parameters both lines come from the same draws, so even the doubles
    // can be compared exactly.
    updater->rng.seed (11);

    const auto result = updater->generateOffline (request);

    EXPECT_TRUE (result.ok);
    EXPECT_FALSE (result.failed);
    EXPECT_EQ (result.patternId, expected.patternId);
    EXPECT_EQ (result.bars, 2);
    ASSERT_EQ (result.notes.size(), expected.notes.size());

    for (size_t i = 0; i < result.notes.size(); ++i)
    {
        EXPECT_EQ (result.notes[i].pos, expected.notes[i].pos) << i;
        EXPECT_EQ (result.notes[i].len, expected.notes[i].len) << i;
        EXPECT_EQ (result.notes[i].number, expected.notes[i].number) << i;
    }
}

TEST_F (MidiUpdaterTest, AJobStartedAfterStopWasRequestedDoesNothing)
{
    const auto undoSteps = model.undoStack.size();
    // Set before the start, so the job has to leave before it contacts the service or adds an undo
    // step.
    updater->stopRequested = true;

    updater->generateAndApply (defaultRequest);

    EXPECT_FALSE (updater->busy);
    EXPECT_EQ (numRequests(), 0u);
    EXPECT_EQ (describe (model), initialLine);
    EXPECT_EQ (model.undoStack.size(), undoSteps);
}

TEST_F (MidiUpdaterTest, EveryWayOutOfAJobClearsBusySoTheClientCanGo)
{
    struct Path
    {
        const char* name;
        std::function<void (MidiUpdater&, MelodyModel&, TestService&)> prepare;
    };

    const Path paths[] {
        { "stop requested", [] (MidiUpdater& u, MelodyModel&, TestService&)
          { u.stopRequested = true; } },
        { "error reply", [] (MidiUpdater&, MelodyModel&, TestService& s)
          { s.replyToAll (TestService::Reply::text ("ERROR")); } },
        { "success", [] (MidiUpdater&, MelodyModel&, TestService& s)
          { s.replyToAll (okReply ("a", 1, { makeNote (0, 1, 36) })); } },
        { "locked regions", [] (MidiUpdater&, MelodyModel& m, TestService&)
          { m.addLockedRegion (0.0, 1.0); } },
        { "service lost", [] (MidiUpdater&, MelodyModel&, TestService& s)
          { s.replyToAll (TestService::Reply::text ("")); } },
        { "offline", [] (MidiUpdater& u, MelodyModel&, TestService&)
          { u.offlineMode = true; } },
        { "user input", [] (MidiUpdater& u, MelodyModel& m, TestService&)
          {
              u.userInputAware = true;
              m.userNotes.push_back (makeNote (0.0, 4.0, 37));
          } },
    };

    for (const auto& path : paths)
    {
        // Fresh objects for each path, because stopRequested, offlineMode and locks would
        // otherwise carry over to the later ones.
        TestService service;
        MelodyModel pathModel;
        auto client = std::make_unique<MidiUpdater> (&pathModel, serviceAt (service.getBaseUrl()));
        path.prepare (*client, pathModel, service);

        client->generateAndApply (defaultRequest);

        EXPECT_FALSE (client->busy) << path.name;
        client.reset(); // returns at once: no job runs
    }
}

TEST_F (MidiUpdaterTest, RetriesAndCorrectsOnlyWhenAwareOfUserInput)
{
    // Key 0: a line note sounds as its number. User note 37 rubs a semitone
    // against 36 and 38; 43 is far from it.
    const auto clashing = okReply ("clash", 1, { makeNote (0.0, 1.0, 36) });
    const auto clear = okReply ("clear", 1, { makeNote (0.0, 1.0, 43) });
    const auto error = TestService::Reply::text ("ERROR");

    struct Case
    {
        const char* name;
        bool aware;
        bool userNotes;
        std::vector<TestService::Reply> replies;
        size_t expectedRequests;
        const char* expectedId;
        bool corrected;
    };

    // A job sends at most three requests, and a clear line ends the retries early. An error uses
    // up a retry but does not replace the line in hand: clash, error, clear ends with the clear
    // line, while clash, error, error returns to the clashing one and corrects it.
    const Case cases[] {
        { "not aware", false, true, { clashing }, 1, "clash", false },
        { "no user notes", true, false, { clashing }, 1, "clash", false },
        { "always clashing", true, true, { clashing, clashing, clashing }, 3, "clash", true },
        { "second one clear", true, true, { clashing, clear, clashing }, 2, "clear", false },
        { "failed retry", true, true, { clashing, error, clear }, 3, "clear", false },
        { "failed retries", true, true, { clashing, error, error }, 3, "clash", true },
    };

    for (const auto& c : cases)
    {
        TestService service;
        MelodyModel caseModel;
        caseModel.setScaleTransposition (0);
        MidiUpdater client (&caseModel, serviceAt (service.getBaseUrl()));
        client.userInputAware = c.aware;

        if (c.userNotes)
            caseModel.userNotes.push_back (makeNote (0.0, 4.0, 37));

        for (const auto& reply : c.replies)
            service.queueReply (reply);

        client.generateAndApply (defaultRequest);

        EXPECT_EQ (service.getRequests().size(), c.expectedRequests) << c.name;
        EXPECT_EQ (caseModel.getId(), juce::String (c.expectedId)) << c.name;
        ASSERT_EQ (caseModel.numNotes, 1) << c.name;

        const auto number = caseModel.notes[0].number;

        // Which pitch a correction picks is left open; only the two neighbours of 37 are ruled
        // out. An uncorrected note must keep the number that was replied.
        if (c.corrected)
        {
            EXPECT_TRUE (number != 36 && number != 38) << c.name << ": " << number;
        }
        else
        {
            EXPECT_TRUE (number == 36 || number == 43) << c.name << ": " << number;
        }
    }
}

TEST_F (MidiUpdaterTest, CorrectsAWholeToneNeighbourWithoutRetrying)
{
    model.setScaleTransposition (0);
    // 38 is two semitones above 36: near enough for the note to be moved, but not for another line
    // to be requested.
    model.userNotes.push_back (makeNote (0.0, 4.0, 38));
    updater->userInputAware = true;
    server.replyToAll (okReply ("tone", 1, { makeNote (0.0, 1.0, 36) }));

    updater->generateAndApply (defaultRequest);

    EXPECT_EQ (numRequests(), 1u);
    ASSERT_EQ (model.numNotes, 1);
    EXPECT_NE (model.notes[0].number, 36);
}

TEST_F (MidiUpdaterTest, OfflineRetriesDrawFreshLinesFromTheClientsEngine)
{
    // User-input notes on every pitch class for the whole loop: every line clashes.
    for (int pitch = 48; pitch < 60; ++pitch)
        model.userNotes.push_back (makeNote (0.0, 4.0, pitch));

    auto params = BasslineGenerator::parseRequestString (defaultRequest);
    params.position = 50;
    params.complexity = 50;

    for (const auto aware : { false, true })
    {
        updater->offlineMode = true;
        updater->userInputAware = aware;
        updater->rng.seed (7);
        std::mt19937 expected (7);

        // No line can be clear of all twelve pitch classes, so an aware job uses both retries:
        // three lines instead of one.
        const auto generations = aware ? 3 : 1;

        for (int i = 0; i < generations; ++i)
            BasslineGenerator::generate (expected, params);

        updater->generateAndApply (defaultRequest);

        // Equal engine states show that exactly this many lines were drawn, and that nothing else
        // in the job, the correction included, took numbers from the engine.
        EXPECT_TRUE (updater->rng == expected) << "aware: " << aware;
        EXPECT_EQ (numRequests(), 0u);
    }
}
