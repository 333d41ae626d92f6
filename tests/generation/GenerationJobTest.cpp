#include "generation/MidiUpdater.h"
#include "model/Melody.h"
#include "model/ModelTestSupport.h"
#include "support/GenerateRequests.h"
#include "support/ServiceRescuer.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using ombrelune_test::describe;
using ombrelune_test::makeNote;
using ombrelune_test::okReply;
using ombrelune_test::pumpMessagesUntil;
using ombrelune_test::serviceAt;

const juce::String request = defaultGenerateRequest();
const juce::String initialLine = "0/0.5/36 1/0.5/39 3/0.5/43";

/** Generation jobs started from the message thread (the test's main thread),
    against a service that holds each request until the test lets it answer. */
class GenerationJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setScaleTransposition (0);
        model.addNote (makeNote (0.0, 0.5, 36));
        model.addNote (makeNote (1.0, 0.5, 39));
        model.addNote (makeNote (3.0, 0.5, 43));
        ASSERT_EQ (describe (model), initialLine);
    }

    /** Starts a job whose request the service holds, and waits until it has it. */
    void startHeld (TestService::Reply reply)
    {
        reply.heldUntilReleased = true;
        server.queueReply (std::move (reply));
        const auto requestsBefore = server.getRequests().size();

        ASSERT_TRUE (updater->startGeneration (request));
        ASSERT_TRUE (server.waitForRequests (requestsBefore + 1));
    }

    /** Lets the service answer and runs the message loop until the job is done. */
    void answerAndFinish()
    {
        const auto finishedBefore = updater->getNumFinishedJobs();
        server.releaseHeldReplies();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return updater->getNumFinishedJobs() > finishedBefore; }));
        EXPECT_FALSE (updater->busy);
    }

    TestService server;
    MelodyModel model;
    std::unique_ptr<MidiUpdater> updater = std::make_unique<MidiUpdater> (&model, serviceAt (server.getBaseUrl(), 60000));
};
} // namespace

TEST_F (GenerationJobTest, StartReturnsWhileTheServiceHoldsTheRequestAndTheLineArrivesWhenItAnswers)
{
    ombrelune_test::ChangeCounter clientChanges (*updater);
    const auto undoSteps = model.undoStack.size();

    startHeld (okReply ("held", 2, { makeNote (0.0, 1.0, 41), makeNote (4.0, 0.5, 43) }));

    // The message thread is free, and the model is as it was, while the service holds the request.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (updater->busy);
    EXPECT_EQ (updater->getNumFinishedJobs(), 0);
    EXPECT_EQ (describe (model), initialLine);
    EXPECT_EQ (model.undoStack.size(), undoSteps);

    answerAndFinish();

    EXPECT_EQ (describe (model), "0/1/41 4/0.5/43");
    EXPECT_EQ (model.getId(), "held");
    EXPECT_EQ (model.bars, 2);
    EXPECT_EQ (updater->getNumFinishedJobs(), 1);
    EXPECT_GT (clientChanges.collect(), 0);

    model.undo();
    EXPECT_EQ (describe (model), initialLine);
}

TEST_F (GenerationJobTest, AnotherStartIsRefusedWhileAJobRuns)
{
    startHeld (okReply ("first", 1, { makeNote (0.0, 1.0, 41) }));

    EXPECT_FALSE (updater->startGeneration (request));
    updater->generateAndApply (request);
    EXPECT_EQ (server.getRequests().size(), 1u) << "a refused start asks the service nothing";
    EXPECT_TRUE (updater->busy);

    answerAndFinish();
    EXPECT_EQ (model.getId(), "first");
    EXPECT_EQ (updater->getNumFinishedJobs(), 1);

    server.replyToAll (okReply ("second", 1, { makeNote (0.0, 1.0, 43) }));
    ASSERT_TRUE (updater->startGeneration (request)) << "once the job is done, the next one may start";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return updater->getNumFinishedJobs() == 2; }));
    EXPECT_EQ (model.getId(), "second");
}

TEST_F (GenerationJobTest, EditsMadeMeanwhileStayInTheHistoryAndNewlyLockedNotesSurvive)
{
    startHeld (okReply ("merged", 1, { makeNote (0.0, 0.5, 41), makeNote (2.0, 0.5, 43), makeNote (3.0, 0.5, 44) }));

    // While the service thinks, the user adds a note and locks the beat it is on.
    model.addNote (makeNote (2.25, 0.5, 38));
    const auto edited = describe (model);
    model.addLockedRegion (2.0, 3.0);

    answerAndFinish();

    EXPECT_EQ (describe (model), "0/0.5/41 3/0.5/44 2.25/0.5/38");

    model.undo();
    EXPECT_EQ (describe (model), edited) << "the generation is one step of its own";
    model.undo();
    EXPECT_EQ (describe (model), initialLine) << "the edit before it is still there to undo";
}

TEST_F (GenerationJobTest, ALineThatArrivesDuringANoteDragWaitsUntilTheDragEnds)
{
    startHeld (okReply ("after the drag", 1, { makeNote (0.0, 0.5, 41) }));

    // The user presses on a note and drags it while the service answers.
    model.beginGesture();
    model.setNote (0, makeNote (0.5, 0.5, 36));
    server.releaseHeldReplies();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (updater->getNumFinishedJobs(), 0) << "the line waits for the release";
    EXPECT_EQ (describe (model), "0.5/0.5/36 1/0.5/39 3/0.5/43");

    model.endGesture();
    const auto dragged = describe (model);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return updater->getNumFinishedJobs() == 1; }));
    EXPECT_EQ (describe (model), "0/0.5/41");

    model.undo();
    EXPECT_EQ (describe (model), dragged) << "the new line is a step of its own";
    model.undo();
    EXPECT_EQ (describe (model), initialLine) << "and so is the drag";
}

TEST_F (GenerationJobTest, TheJobWorksWithWhatItCopiedAtItsStart)
{
    // A semitone above 36 for the whole loop; the job starts aware of it, an octave up.
    updater->userInputAware = true;
    model.setUserNotes ({ makeNote (0.0, 4.0, 49) });
    model.setOctaveOffset (1);

    startHeld (okReply ("copied", 1, { makeNote (0.0, 1.0, 36) }));
    model.clearUserNotes();
    model.setOctaveOffset (0);
    updater->userInputAware = false;
    server.releaseHeldReplies();

    // The clash found on the copy asks for two more lines; they clash as well.
    server.replyToAll (okReply ("again", 1, { makeNote (0.0, 1.0, 36) }));
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return updater->getNumFinishedJobs() == 1; }));

    EXPECT_EQ (server.getRequests().size(), 3u);
    ASSERT_EQ (model.numNotes, 1);
    const auto number = model.notes[0].number;
    EXPECT_TRUE (number != 48 && number != 50 && number != 36) << "shifted by the copied octave and corrected: " << number;
}

TEST_F (GenerationJobTest, ErrorRepliesAndALostServiceEndTheJobAsTheyShould)
{
    startHeld (TestService::Reply::text ("ERROR;limit reached"));
    answerAndFinish();

    EXPECT_EQ (model.errorMessage, "The server replied with an error:\n\nERROR\nlimit reached");
    EXPECT_EQ (describe (model), initialLine);
    EXPECT_FALSE (updater->offlineMode);

    startHeld (TestService::Reply::text (""));
    answerAndFinish();

    EXPECT_TRUE (updater->offlineMode);
    EXPECT_TRUE (model.errorMessage.isEmpty());
    EXPECT_TRUE (model.getId().startsWith ("local-")) << model.getId();
}

TEST_F (GenerationJobTest, OneUndoBringsBackTheLineAndTheNameTheClickFound)
{
    Melody entry;
    entry.name = "Liquid Groove C Minor 05 / Mar / 26";
    entry.bars = 1;
    entry.scaleTransposition = 0;
    entry.mode = 1;
    entry.notes.add (makeNote (0.0, 2.0, 31));
    entry.notes.add (makeNote (2.0, 2.0, 34));

    struct Case
    {
        const char* what;
        std::function<void (MelodyModel&)> name;
    };

    // A recalled entry has its name in the history; a saved one gets it afterwards.
    const Case cases[] {
        { "recalled", [&] (MelodyModel& m)
          { m.loadMelody (entry); } },
        { "saved", [&] (MelodyModel& m)
          { m.setMelodyName (entry.name); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.name (model);
        const auto namedLine = describe (model);

        startHeld (okReply ("new", 1, { makeNote (0.0, 1.0, 41) }));
        EXPECT_TRUE (model.getMelodyName().isEmpty()) << "the click empties the name at once";
        answerAndFinish();

        ASSERT_EQ (describe (model), "0/1/41");
        EXPECT_TRUE (model.getMelodyName().isEmpty());

        model.undo();
        EXPECT_EQ (describe (model), namedLine);
        EXPECT_EQ (model.getMelodyName(), entry.name);

        model.redo();
        EXPECT_EQ (describe (model), "0/1/41");
        EXPECT_TRUE (model.getMelodyName().isEmpty());
    }
}

TEST_F (GenerationJobTest, ANameGivenOrALineEditedWhileTheJobRunsIsTheStepBeforeTheNewLine)
{
    struct Case
    {
        const char* what;
        std::function<void (MelodyModel&)> meanwhile;
        const char* nameBefore;
    };

    // An edited line never had the old name; a line saved meanwhile has its new one.
    const Case cases[] {
        { "edited", [] (MelodyModel& m)
          { m.addNote (makeNote (2.0, 0.5, 38)); },
          "" },
        { "saved", [] (MelodyModel& m)
          { m.setMelodyName ("Saved Meanwhile"); },
          "Saved Meanwhile" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        model.setMelodyName ("Named");

        startHeld (okReply ("new", 1, { makeNote (0.0, 1.0, 41) }));
        c.meanwhile (model);
        const auto lineBefore = describe (model);
        answerAndFinish();

        EXPECT_TRUE (model.getMelodyName().isEmpty()) << "a new line belongs to no entry";

        model.undo();
        EXPECT_EQ (describe (model), lineBefore);
        EXPECT_EQ (model.getMelodyName(), juce::String (c.nameBefore));
    }
}

TEST_F (GenerationJobTest, AClickThatWritesNoLineLeavesTheNameOfTheLineItFound)
{
    struct Case
    {
        const char* what;
        TestService::Reply reply;
        std::function<void (MelodyModel&)> meanwhile;
        const char* nameAfter;
    };

    // Only a new line, or an edit that made the line another one, ends the name.
    const Case cases[] {
        { "error reply", TestService::Reply::text ("ERROR;limit reached"), [] (MelodyModel&) {}, "Named" },
        { "error reply after an edit", TestService::Reply::text ("ERROR;limit reached"), [] (MelodyModel& m)
          { m.addNote (makeNote (2.0, 0.5, 38)); },
          "" },
        { "new line", okReply ("new", 1, { makeNote (0.0, 1.0, 41) }), [] (MelodyModel&) {}, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        model.setMelodyName ("Named");

        startHeld (c.reply);
        EXPECT_TRUE (model.getMelodyName().isEmpty()) << "a line on its way belongs to no entry yet";
        c.meanwhile (model);
        answerAndFinish();

        EXPECT_EQ (model.getMelodyName(), juce::String (c.nameAfter));
    }

    // A click refused while a job runs: the line it found was saved meanwhile.
    startHeld (okReply ("later", 1, { makeNote (0.0, 1.0, 43) }));
    model.setMelodyName ("Saved Meanwhile");
    EXPECT_FALSE (updater->startGeneration (request));
    EXPECT_EQ (model.getMelodyName(), "Saved Meanwhile");
    answerAndFinish();
    EXPECT_TRUE (model.getMelodyName().isEmpty());
}

TEST_F (GenerationJobTest, DestroyingTheClientCancelsTheHeldRequestAndWritesNothing)
{
    struct Case
    {
        const char* what;
        TestService::Reply reply;
        bool serverSeesTheClose;
    };

    // A reply that is never released, and one that is answered at once but whose
    // line the message loop has not yet written when the client goes.
    const Case cases[] {
        { "request held", TestService::Reply::held ("OK;late;;1;0;1;41;100"), true },
        { "line not yet written", TestService::Reply::text ("OK;late;;1;0;1;41;100"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestService service;
        service.queueReply (c.reply);
        auto client = std::make_unique<MidiUpdater> (&model, serviceAt (service.getBaseUrl(), 600000));

        ASSERT_TRUE (client->startGeneration (request));
        ASSERT_TRUE (service.waitForRequests (1));

        ServiceRescuer rescuer (service);
        client.reset();
        EXPECT_FALSE (rescuer.finish()) << "the destructor waited for the service";

        if (c.serverSeesTheClose)
        {
            EXPECT_TRUE (service.waitForClosedByClient (1));
        }

        // Nothing is left to run once the client is gone.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (describe (model), initialLine);
        EXPECT_TRUE (model.getId().isEmpty());
    }
}
