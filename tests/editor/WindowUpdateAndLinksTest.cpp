// The window's update notice and its web links: a window closed while its check
// runs hears nothing, one opened meanwhile hears the result, and the links reach
// the launcher with the build's addresses.

#include "EditorFixture.h"
#include "EditorTestSupport.h"

#include "editor/WebLinks.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::clickAlertButton;
using ombrelune_test::EditorFixture;
using ombrelune_test::pumpUntil;
using ombrelune_test::RecordingLauncher;
} // namespace

TEST (WindowUpdateCheck, AWindowClosedBeforeTheReplyHearsNothingAndOneOpenedMeanwhileHearsIt)
{
    EditorFixture window;
    window.service.queueReply (TestService::Reply::held ("Version 1.6 is out."));

    window.open();
    ASSERT_TRUE (pumpUntil ([&window]
                            { return window.service.getRequests().size() == 1; }));
    window.close();

    // The next window joins the check still in flight instead of asking again; its
    // posted start has run once a message posted after it has.
    auto& reopened = window.open();
    bool posted = false;
    juce::MessageManager::callAsync ([&posted]
                                     { posted = true; });
    ASSERT_TRUE (pumpUntil ([&posted]
                            { return posted; }));
    window.service.releaseHeldReplies();

    ASSERT_TRUE (pumpUntil ([&reopened]
                            { return reopened.alerts.isShowing(); }));
    EXPECT_EQ (reopened.alerts.getCurrentAlert()->getMessage(), "Version 1.6 is out.");
    EXPECT_EQ (window.service.getRequests().size(), 1u);
}

TEST (WindowLinks, MusicProfileAndDownloadOpenTheBuildsPages)
{
    RecordingLauncher launcher;
    EditorFixture window;
    auto& editor = window.open();
    const auto links = WebLinks::fromBuild();

    editor.musicButton->onClick();
    editor.logoButton->onClick();
    editor.showUpdateDialog ("Version 1.6 is out.");
    ASSERT_TRUE (clickAlertButton (editor, "Download"));

    EXPECT_EQ (launcher.opened, juce::StringArray (links.music, links.profile, links.updates));
    EXPECT_FALSE (editor.alerts.isShowing());
}
