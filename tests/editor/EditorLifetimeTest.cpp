// Opening and closing the window as a host does: the processor's hooks, the timer,
// menus and the posted start of the update check never outlive the window.

#include "EditorFixture.h"

#include "model/Melody.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::EditorFixture;

void runMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

TEST (EditorLifetime, OpensAndClosesFiftyTimesLeavingNothingBehind)
{
    EditorFixture fixture;
    auto& processor = fixture.processor;

    for (int i = 0; i < 50; ++i)
    {
        SCOPED_TRACE (i);
        auto& editor = fixture.open();
        ASSERT_EQ (processor.getActiveEditor(), &editor);
        EXPECT_TRUE (processor.libraryChangedCallback != nullptr);
        EXPECT_TRUE (processor.onStateRestored != nullptr);

        // Every other window lives long enough for its timers and the update check
        // to start; the others close before the message queue runs at all.
        if (i % 2 == 0)
            runMessagesFor (40);

        fixture.close();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        EXPECT_TRUE (processor.libraryChangedCallback == nullptr);
        EXPECT_TRUE (processor.onStateRestored == nullptr);
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    }

    // Whatever a closed window left queued or running would run now.
    runMessagesFor (200);
    processor.setStateInformation (nullptr, 0);
}

TEST (EditorLifetime, AWindowClosedBeforeTheQueueRunsStartsNoUpdateCheck)
{
    EditorFixture fixture;
    fixture.open();
    fixture.close();
    runMessagesFor (300);
    EXPECT_TRUE (fixture.service.getRequests().empty());

    // An open window asks once, with the plug-in's version.
    fixture.open();
    ASSERT_TRUE (ombrelune_test::pumpMessagesUntil ([&]
                                                    { return ! fixture.service.getRequests().empty(); }));
    const auto requests = fixture.service.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].valueOf ("version"), "1.5");
}

TEST (EditorLifetime, AnUpdateNoticeShowsInTheWindow)
{
    EditorFixture fixture;
    fixture.service.replyToAll (TestService::Reply::text ("Version 1.6 is out."));
    auto& editor = fixture.open();

    ASSERT_TRUE (ombrelune_test::pumpMessagesUntil ([&]
                                                    { return editor.alerts.isShowing(); }));
    const auto* alert = editor.alerts.getCurrentAlert();
    EXPECT_EQ (alert->getMessage(), "Version 1.6 is out.");
    ASSERT_EQ (alert->getNumButtons(), 2);
    EXPECT_EQ (alert->getButton (0)->getButtonText(), "Download");
    EXPECT_EQ (alert->getBounds(), editor.getLocalBounds());
}

TEST (EditorLifetime, TheHooksSaveWhileTheWindowLivesAndDoNothingAfter)
{
    EditorFixture fixture;
    auto& processor = fixture.processor;
    fixture.open();

    Melody entry;
    entry.name = "My Bass";
    processor.savedMelodies.add (entry);
    const auto saveHook = processor.libraryChangedCallback;
    const auto restoreHook = processor.onStateRestored;
    ASSERT_TRUE (saveHook != nullptr);
    EXPECT_TRUE (saveHook().written);

    // A copy that someone kept past the window's life finds it gone.
    fixture.close();
    processor.savedMelodies.add (entry);
    EXPECT_FALSE (saveHook().written);
    restoreHook();

    // The file holds what the window saved, not the later change.
    processor.savedMelodies.clear();
    processor.loadLibrary();
    EXPECT_EQ (processor.savedMelodies.size(), 1);
}
} // namespace
