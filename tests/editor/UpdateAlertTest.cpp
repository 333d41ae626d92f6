/*
 * Runs update notices from a local test service through the shared checker to the alert a window
 * shows. A check subscribes a handler, and the object it returns has to be kept for as long as the
 * result is wanted. Replies are queued on the server before the check that fetches them, and the
 * tests then wait for a result before they judge what arrived. The first test follows a notice
 * into an alert with its link and buttons; the others cover who gets told at all.
 */
#include "editor/UpdateAlert.h"
#include "editor/AlertHost.h"
#include "editor/EditorTestSupport.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"
#include "support/UpdateResults.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ombrelune_test::pumpUntil;
using ombrelune_test::serviceAt;
using ombrelune_test::UpdateResults;

class UpdateAlertTest : public ::testing::Test
{
protected:
    TestService server;
    // Built from the server's address, so it has to be declared after the server: members are
    // initialised in the order of their declaration.
    const ServiceSettings service = serviceAt (server.getBaseUrl(), 10000);
    juce::SharedResourcePointer<UpdateChecker> checker;
};
} // namespace

TEST_F (UpdateAlertTest, ANoticeFromTheServiceShowsWithDownloadAndSnoozeAndOnlyItsOwnHttpsLinksClickable)
{
    // Each foreign link differs from this one in one respect: the scheme, the port, the host, a
    // host that merely begins with the right one, a user name before the host, or the characters
    // of the path.
    const auto own = "https://127.0.0.1:" + juce::String (server.getPort()) + "/get";
    const juce::StringArray foreign {
        "http://127.0.0.1:" + juce::String (server.getPort()) + "/get",
        "https://127.0.0.1:1/get",
        "https://elsewhere.example/get",
        "https://127.0.0.1.elsewhere.example/get",
        "https://user@127.0.0.1:" + juce::String (server.getPort()) + "/get",
        "https://127.0.0.1:" + juce::String (server.getPort()) + "/$(reboot)",
    };
    server.queueReply (TestService::Reply::text ("Version 1.6: " + own + "\n" + foreign.joinIntoString ("\n")));

    UpdateResults results;
    const auto subscription = checker->check (service, results.handler());
    ASSERT_TRUE (results.waitForOne());

    int downloads = 0;
    const auto alert = UpdateAlert::forNotice (results.notices.front(), service, [&downloads]
                                               { ++downloads; });

    juce::Component editor;
    editor.setSize (816, 572);
    AlertHost alerts (editor);
    alerts.show (alert.title, alert.message, alert.buttons, alert.isClickable);
    auto& window = *alerts.getCurrentAlert();

    // The notice carries seven links and one may be clicked, while the message still shows the
    // whole text.
    ASSERT_EQ (window.getLinks().size(), 1);
    EXPECT_EQ (window.getLinks()[0].url, own);
    EXPECT_EQ (window.getMessage(), results.notices.front());
    EXPECT_EQ (alert.title, "Update Available");

    ASSERT_EQ (window.getNumButtons(), 2);
    EXPECT_EQ (window.getButton (0)->getButtonText(), "Download");
    EXPECT_EQ (window.getButton (1)->getButtonText(), "Snooze");

    // Snooze only closes the alert; Download runs the window's action and closes it.
    for (const auto& [button, expectedDownloads] : { std::pair { 1, 0 }, std::pair { 0, 1 } })
    {
        alerts.show (alert.title, alert.message, alert.buttons, alert.isClickable);
        // triggerClick posts the click as a message, so the alert closes only once messages are
        // pumped. The count runs on over both rounds: 0 after Snooze, then 1 after Download.
        alerts.getCurrentAlert()->getButton (button)->triggerClick();
        ASSERT_TRUE (pumpUntil ([&alerts]
                                { return ! alerts.isShowing(); }));
        EXPECT_EQ (downloads, expectedDownloads);
    }
}

TEST_F (UpdateAlertTest, AWindowGoneBeforeTheReplyArrivesHearsNothing)
{
    for (const auto windowGoes : { true, false })
    {
        SCOPED_TRACE (windowGoes ? "the window is deleted" : "the window unsubscribes");
        server.queueReply (TestService::Reply::held ("Version 1.6"));
        // The server keeps its requests over both rounds, so the wait below counts from here.
        const auto requestsBefore = server.getRequests().size();

        auto window = std::make_unique<juce::Component>();
        int shownOnTheGoneWindow = 0;
        auto gone = checker->check (service, UpdateAlert::deliverTo (*window, [&shownOnTheGoneWindow] (const juce::String&)
                                                                     { ++shownOnTheGoneWindow; }));

        // A window that stays tells when the result has been handed out.
        juce::Component other;
        UpdateResults stays;
        const auto staying = checker->check (service, UpdateAlert::deliverTo (other, stays.handler()));

        // The request has to be under way before the window goes; otherwise the test would not
        // cover a reply that arrives too late.
        ASSERT_TRUE (server.waitForRequests (requestsBefore + 1));

        // In the first round the subscription outlives its window, so the handler itself has to
        // notice the deletion. In the second the window lives on and dropping the subscription has
        // to be enough.
        if (windowGoes)
            window.reset();
        else
            gone.reset();

        server.releaseHeldReplies();
        ASSERT_TRUE (stays.waitForOne());
        EXPECT_EQ (stays.notices, std::vector<juce::String> { "Version 1.6" });
        EXPECT_EQ (shownOnTheGoneWindow, 0);
    }
}

TEST_F (UpdateAlertTest, AWindowIsToldOnlyOfANoticeWithText)
{
    server.queueReply (TestService::Reply::text (" \n"));
    UpdateResults told, witness;

    juce::Component window;
    const auto subscription = checker->check (service, UpdateAlert::deliverTo (window, told.handler()));
    // The witness subscribes without deliverTo and so hears of a blank reply too. Waiting for it
    // keeps the empty list below from merely meaning that no reply has come yet.
    const auto witnessing = checker->check (service, witness.handler());
    ASSERT_TRUE (witness.waitForOne());
    EXPECT_TRUE (told.notices.empty());
}
