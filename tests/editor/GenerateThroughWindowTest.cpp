// GENERATE in an open window, against the tests' own bassline service over
// loopback HTTP: what goes out, what comes back on screen, a service that keeps
// the window waiting, and one that refuses the connection.

#include "EditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "editor/EditorTestSupport.h"
#include "model/ModelTestSupport.h"
#include "processor/PropertyNames.h"
#include "support/GenerateRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using ombrelune_test::EditorFixture;
using ombrelune_test::makeNote;
using ombrelune_test::okReply;
using ombrelune_test::pumpUntil;
using Pairs = std::vector<std::pair<juce::String, juce::String>>;

/** The service's requests to the generation script, in the order they came. */
std::vector<TestService::Request> generationRequests (const TestService& service)
{
    std::vector<TestService::Request> found;

    // Requests to other paths are dropped so that the window's own update requests do not upset
    // the counts in the tests.
    for (auto& request : service.getRequests())
        if (request.path == EditorFixture::generateScript)
            found.push_back (request);

    return found;
}

// Splits at each "&" and then at the first "=", without unescaping: "a=1&b=x=y" gives a with 1 and
// b with x=y, and a part without "=" gets an empty value. The order is kept, so comparing two
// lists compares the order of the parameters too.
Pairs pairsOf (const juce::String& request)
{
    Pairs pairs;

    for (const auto& pair : juce::StringArray::fromTokens (request, "&", ""))
        pairs.emplace_back (pair.upToFirstOccurrenceOf ("=", false, false), pair.fromFirstOccurrenceOf ("=", false, false));

    return pairs;
}

/** The window of a processor whose service is the test's own. */
class GenerateThroughWindowTest : public ::testing::Test
{
protected:
    // The service's state is settled here, before SetUp opens the window. The default serves the
    // plain fixture, and a derived one passes another start.
    explicit GenerateThroughWindowTest (TestService::Start start = TestService::Start::listening)
        : fixture (start)
    {
    }

    void SetUp() override { openWindow(); }
    // A test may have closed the window itself, so close() has to bear being called twice.
    void TearDown() override { fixture.close(); }

    // Points editor at the window opened last. After fixture.close() the pointer must not be used
    // until this has run again.
    void openWindow()
    {
        editor = &fixture.open();
        editor->setVisible (true);
    }

    /** The answer to the next generation request (the window asks for updates too). */
    void queueGenerationReply (TestService::Reply reply) { fixture.service.queueReply (std::move (reply), EditorFixture::generateScript); }

    // Clicks and returns once the job has been taken up, which need not mean that it is done. A
    // failed ASSERT in here leaves this helper, not the calling test.
    void clickGenerate()
    {
        // Read before the click, because a quick job can start and end between two polls and busy
        // would never be seen true. A count going from 3 to 4 still shows that it ran.
        const auto started = updater().getNumFinishedJobs();
        // The click is delivered through the message loop, so nothing has happened yet when this
        // returns.
        editor->generateButton->triggerClick();
        ASSERT_TRUE (pumpUntil ([&]
                                { return updater().busy || updater().getNumFinishedJobs() != started; }));
    }

    // Counts from the start of the test, so the second job waits for 2. A busy updater does not
    // yet mean that its request has reached the service.
    bool waitForGenerationRequests (size_t count)
    {
        return pumpUntil ([this, count]
                          { return generationRequests (fixture.service).size() >= count; });
    }

    /** Runs the loop until the job is done and the window's timer has taken it in. */
    void waitForTheLine()
    {
        // Both conditions are needed: the button may still be enabled just after the click, before
        // the window has noticed the job, and may still be disabled just after the job ends.
        ASSERT_TRUE (pumpUntil ([this]
                                { return ! updater().busy && editor->generateButton->isEnabled(); }));
        // A quick job can pass without the window's timer having ticked at all, so one tick is
        // forced before the caller looks at the window.
        editor->timerCallback();
    }

    // The updater and the model belong to the processor, not the window, and can be used while no
    // window is open.
    MidiUpdater& updater() { return fixture.processor.midiUpdater; }
    MelodyModel& model() { return fixture.processor.melodyModel; }

    /** Whether GENERATE is drawn in its normal look (its light text shows). */
    bool generateLooksUsable()
    {
        auto& button = *editor->generateButton;
        const auto image = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
        // A tolerance of 8 accepts channels from 222 to 238, and more than 20 such pixels are
        // asked for, so a few stray ones do not pass for text.
        return ombrelune_test::countNear (image, image.getBounds(), juce::Colour (0xffe6e6e6), 8) > 20;
    }

    /** The colour the piano roll shows at a beat, in the row of a key-relative number. */
    juce::Colour shownAt (double beat, int number)
    {
        // The view is ticked first so that its geometry and picture follow the model as it is now.
        auto& view = *editor->melodyView;
        view.timerCallback();
        const auto g = view.geometry();
        // The geometry works on transposed pitches, while the tests name notes as the model stores
        // them.
        const auto pitch = number + model().getScaleTransposition();
        const auto image = view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
        // Half a row is added to sample the middle of the row instead of its upper edge.
        return image.getPixelAt ((int) g.beatToX (beat), (int) (g.pitchToY (pitch) + g.rowHeight() / 2.0f));
    }

    // Accepts a band of orange rather than one exact value: red above 224, green from 129 to 207,
    // blue below 64.
    static bool isNoteColour (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0x80 && c.getGreen() < 0xd0 && c.getBlue() < 0x40; }

    EditorFixture fixture;
    Editor* editor = nullptr;
};

// The same window and helpers, but connections are refused until a test calls startListening().
class RefusedConnectionTest : public GenerateThroughWindowTest
{
protected:
    RefusedConnectionTest() : GenerateThroughWindowTest (TestService::Start::refusing) {}
};
} // namespace

TEST_F (GenerateThroughWindowTest, SendsThePairsOfTheControlsAndShowsTheRepliedLineKeepingItsId)
{
    queueGenerationReply (okReply ("abc", 2, { makeNote (0.0, 1.0, 36), makeNote (4.5, 1.0, 43) }));
    // Beat 5.0 is the middle of the coming note, which runs from 4.5 to 5.5. Without this check a
    // note already there would make the later one meaningless.
    ASSERT_FALSE (isNoteColour (shownAt (5.0, 43))) << "no note there before";

    clickGenerate();
    waitForTheLine();

    auto requests = generationRequests (fixture.service);
    ASSERT_EQ (requests.size(), 1u);
    // Names, values and order must all match.
    EXPECT_EQ (requests[0].parameters, pairsOf (defaultGenerateRequest()));

    EXPECT_EQ (ombrelune_test::describe (model()), "0/1/36 4.5/1/43");
    EXPECT_EQ (model().bars, 2);
    EXPECT_EQ (model().getId(), "abc");
    EXPECT_EQ (editor->currentPatternId, "abc");
    EXPECT_TRUE (isNoteColour (shownAt (5.0, 43)));
    EXPECT_TRUE (isNoteColour (shownAt (0.5, 36)));
    EXPECT_TRUE (editor->likeButton->enabled);
    EXPECT_FALSE (editor->offlineModeLabel->isVisible());

    // CREATE SIMILAR asks for one like the pattern kept.
    queueGenerationReply (okReply ("def", 1, { makeNote (0.0, 1.0, 36) }));
    // Switched on after the first reply, since the request needs the id of a pattern already kept.
    editor->featureToggleClicked (PropertyNames::createSimilar);
    clickGenerate();
    waitForTheLine();

    requests = generationRequests (fixture.service);
    // The list still holds the first request, so the new one is at index 1.
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[1].valueOf ("previous-id"), "abc");
    EXPECT_EQ (requests[1].valueOf ("create_similar"), "yes");
    EXPECT_EQ (editor->currentPatternId, "def");
}

TEST_F (GenerateThroughWindowTest, AStalledServiceLeavesTheLoopRunningAndTheWindowMayCloseAndOpenMeanwhile)
{
    const auto lineBefore = ombrelune_test::describe (model());
    model().setMelodyName ("Saved Line");
    // Shows that the look can be recognised at all, which gives the later negative check its
    // meaning.
    ASSERT_TRUE (generateLooksUsable());

    // The last argument makes the service hold this reply until releaseHeldReplies().
    queueGenerationReply (okReply ("late", 1, { makeNote (0.0, 2.0, 39) }, true));
    clickGenerate();
    ASSERT_TRUE (waitForGenerationRequests (1));

    // The loop runs on while the service holds the request; GENERATE is out of use.
    bool ran = false;
    // This message is delivered by the message loop alone, so ran would stay false if the job
    // blocked the message thread.
    juce::MessageManager::callAsync ([&ran]
                                     { ran = true; });
    EXPECT_TRUE (pumpUntil ([&ran]
                            { return ran; }));
    editor->timerCallback();
    EXPECT_TRUE (updater().busy);
    EXPECT_FALSE (editor->generateButton->isEnabled());
    EXPECT_FALSE (generateLooksUsable());

    const auto steps = model().undoStack.size();
    // Two ways in are tried: the disabled button, and the controls called directly, which a
    // disabled button would not stop.
    editor->generateButton->triggerClick();
    editor->requestControls.generate();
    // Gives a request sent by mistake time to arrive before the count is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (generationRequests (fixture.service).size(), 1u) << "a click meanwhile sends nothing";
    EXPECT_EQ (model().undoStack.size(), steps);
    EXPECT_EQ (ombrelune_test::describe (model()), lineBefore);

    // Closed while waiting, then opened again: the new window shows the job running.
    fixture.close();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    openWindow();
    editor->timerCallback();
    EXPECT_FALSE (editor->generateButton->isEnabled());

    // The job was started from the closed window, yet its line and id must show in the one opened
    // since.
    fixture.service.releaseHeldReplies();
    waitForTheLine();
    EXPECT_EQ (ombrelune_test::describe (model()), "0/2/39");
    EXPECT_EQ (editor->currentPatternId, "late");
    // The name belonged to the line before, and a newly generated line does not inherit it.
    EXPECT_TRUE (model().getMelodyName().isEmpty());
    EXPECT_TRUE (generateLooksUsable());

    // And a job that ends while no window is open writes its line all the same.
    queueGenerationReply (okReply ("unseen", 1, { makeNote (1.0, 1.0, 41) }, true));
    clickGenerate();
    ASSERT_TRUE (waitForGenerationRequests (2)) << "held before the release";
    fixture.close();
    fixture.service.releaseHeldReplies();
    // waitForTheLine() would not do here, as it reads the editor and the window is closed.
    ASSERT_TRUE (pumpUntil ([this]
                            { return ! updater().busy; }));
    EXPECT_EQ (model().getId(), "unseen");
}

TEST_F (GenerateThroughWindowTest, AnErrorReplyKeepsTheLineItsNameAndTheLastPatternId)
{
    // A first good line supplies the notes and the id that the error must leave alone.
    queueGenerationReply (okReply ("abc", 1, { makeNote (0.0, 1.0, 36) }));
    clickGenerate();
    waitForTheLine();
    model().setMelodyName ("Saved Line");

    queueGenerationReply (TestService::Reply::text ("ERROR;limit reached"));
    clickGenerate();
    waitForTheLine();

    EXPECT_EQ (ombrelune_test::describe (model()), "0/1/36");
    EXPECT_EQ (model().getMelodyName(), "Saved Line");
    EXPECT_EQ (editor->currentPatternId, "abc");
    EXPECT_TRUE (model().errorMessage.contains ("limit reached"));
    // An error is still an answer from the service, unlike a refused connection, and so does not
    // switch to offline mode.
    EXPECT_FALSE (updater().offlineMode);
}

TEST_F (GenerateThroughWindowTest, LikeAndDislikeRateTheLineOnScreenOnce)
{
    queueGenerationReply (okReply ("first", 1, { makeNote (0.0, 1.0, 36) }));
    EXPECT_FALSE (editor->likeButton->enabled) << "nothing generated here yet";
    // Called directly, past the disabled button. This and the two later direct calls must send
    // nothing, which the count at the end proves.
    editor->likeClicked();

    clickGenerate();
    waitForTheLine();
    ASSERT_TRUE (editor->likeButton->enabled);

    // Undone to the line before: nothing to rate.
    editor->undoClicked();
    editor->timerCallback();
    EXPECT_FALSE (editor->likeButton->enabled);
    editor->likeClicked();

    // Redo brings back the generated line, still unrated, so it can be rated again.
    editor->redoClicked();
    editor->timerCallback();
    ASSERT_TRUE (editor->likeButton->enabled);

    widget_test::press (*editor->likeButton);
    widget_test::releaseInside (*editor->likeButton);
    EXPECT_FALSE (editor->likeButton->enabled);
    // The tick must not enable the buttons again for a line that has been rated.
    editor->timerCallback();
    EXPECT_FALSE (editor->likeButton->enabled) << "rated once";
    EXPECT_FALSE (editor->dislikeButton->enabled);
    editor->dislikeClicked();

    // Picks feedback by its action, because its path is the same as that of the generation
    // requests.
    const auto feedbackRequests = [this]
    {
        std::vector<TestService::Request> found;

        for (auto& request : fixture.service.getRequests())
            if (request.valueOf ("action") == "feedback")
                found.push_back (request);

        return found;
    };

    // The next line, disliked with its button. Feedback goes to the generation
    // script too, so the like still on its way may take this answer as well.
    fixture.service.replyToAll (okReply ("second", 1, { makeNote (0.0, 1.0, 38) }));
    clickGenerate();
    waitForTheLine();
    ASSERT_TRUE (editor->dislikeButton->enabled);
    widget_test::press (*editor->dislikeButton);
    widget_test::releaseInside (*editor->dislikeButton);
    EXPECT_FALSE (editor->likeButton->enabled);
    EXPECT_FALSE (editor->dislikeButton->enabled);

    ASSERT_TRUE (pumpUntil ([&]
                            { return feedbackRequests().size() >= 2; }));
    // Waits a little longer for surplus feedback. Two button presses and three direct calls were
    // made, so up to five requests could show up where two are right.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    const auto feedback = feedbackRequests();
    ASSERT_EQ (feedback.size(), 2u);
    EXPECT_EQ (feedback[0].parameters, (Pairs { { "action", "feedback" }, { "feedback", "positive" }, { "pattern_id", "first" } }));
    EXPECT_EQ (feedback[1].parameters, (Pairs { { "action", "feedback" }, { "feedback", "negative" }, { "pattern_id", "second" } }));
}

TEST_F (RefusedConnectionTest, GeneratesOfflineShowsItAndAsksNothingUntilTheLabelIsClicked)
{
    // The refused connection does not fail the job: it ends with a line made locally, whose id
    // starts with "local-".
    clickGenerate();
    waitForTheLine();

    EXPECT_TRUE (updater().offlineMode);
    EXPECT_TRUE (editor->offlineModeLabel->isVisible());
    EXPECT_TRUE (model().getId().startsWith ("local-")) << model().getId();
    EXPECT_GT (model().numNotes, 0);
    // There is a line on screen, but the service has no pattern under its id to rate.
    EXPECT_FALSE (editor->likeButton->enabled);
    EXPECT_FALSE (editor->barsButtons[3]->active);

    // From now on the port answers; an offline click must not knock.
    fixture.service.startListening();
    clickGenerate();
    waitForTheLine();
    // With the port now answering, a request would be recorded. An empty list after this pause
    // shows that none was tried.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (generationRequests (fixture.service).empty());

    queueGenerationReply (okReply ("online", 1, { makeNote (0.0, 1.0, 43) }));
    auto& label = *editor->offlineModeLabel;
    // Ends offline mode at once, without a tick. The line on screen is still the local one, so the
    // like button stays disabled until the next reply.
    label.mouseDown (ombrelune_test::mouseAt (label, label.getLocalBounds().getCentre()));
    EXPECT_FALSE (editor->offlineModeLabel->isVisible());
    editor->timerCallback();
    EXPECT_FALSE (editor->likeButton->enabled) << "the offline generator's line is not the service's to rate";

    clickGenerate();
    waitForTheLine();
    // Exactly one, so neither of the two offline clicks was sent late.
    EXPECT_EQ (generationRequests (fixture.service).size(), 1u);
    EXPECT_EQ (model().getId(), "online");
    EXPECT_TRUE (editor->likeButton->enabled);
}
