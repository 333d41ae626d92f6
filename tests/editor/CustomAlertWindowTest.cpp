/*
 * Shows alerts through an AlertHost over a plain white component and checks their pixels, layout,
 * buttons, links and lifetime. Each test calls show first, since the fixture's helpers read the
 * current alert, then presses at positions computed from the panel or from a link's box. Presses
 * and keys go straight to the window's handlers and take effect at once, while button clicks and
 * the deletion of a replaced window need the message loop, which pumpUntil runs. Links the alerts
 * open are recorded by the fixture's launcher, whose `succeeds` flag decides the outcome.
 */
#include "editor/AboutText.h"
#include "editor/AlertHost.h"
#include "editor/EditorTestSupport.h"
#include "generation/ServiceSettings.h"

#include <gtest/gtest.h>

using ombrelune_test::countNear;
using ombrelune_test::isNear;
using ombrelune_test::mouseAt;
using ombrelune_test::pumpUntil;

namespace
{
/** Stands in for the editor: white, so that the dimming shows. */
class WhiteEditor : public juce::Component
{
public:
    // The expected coordinates below rest on this size: a 450-pixel panel centred in 816 starts at
    // x = (816 - 450) / 2 = 183, and the vertical centre is 572 / 2 = 286.
    WhiteEditor() { setSize (816, 572); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
};

// Holds one host and one recording launcher per test. Members are built top to bottom and
// destroyed in reverse, so the typeface exists before the font made from it, and the host goes
// before the editor it refers to.
class AlertTest : public ::testing::Test
{
protected:
    // Dereferences without a null check, so an alert must have been shown first. The reference is
    // fetched anew on each call and therefore follows a replacement.
    CustomAlertWindow& alert() const { return *alerts.getCurrentAlert(); }
    juce::Rectangle<int> panel() const { return alert().getPanelBounds(); }

    // Drawn at scale 1, so a pixel in the image has the same coordinates as in the editor and,
    // because the alert covers the editor from its origin, in the alert window too.
    juce::Image snapshot() { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); }

    // Calls the handler directly, with the position in the window's own coordinates; no message
    // loop is needed before checking the result.
    void press (juce::Point<int> position) { alert().mouseDown (mouseAt (alert(), position)); }

    /** A link's box in the window. */
    juce::Rectangle<float> boxOf (const AlertLink& link) const { return link.bounds + alert().getMessageOrigin(); }

    void clickButton (int index)
    {
        // triggerClick only posts the click, so the loop has to run before the button's action
        // happens. Waiting for the host to show nothing fits only buttons whose action opens no
        // further alert.
        alert().getButton (index)->triggerClick();
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // own checks.
        ASSERT_TRUE (pumpUntil ([this]
                                { return ! alerts.isShowing(); }));
    }

    /** Width of the text in the message font. */
    float widthOf (const juce::String& text) const { return font.withHeight (CustomAlertWindow::messageHeight).getStringWidthFloat (text); }

    const juce::SharedResourcePointer<HouseTypeface> typeface;
    // The same font the alert's text is measured against; widthOf rescales it to the message
    // height.
    const juce::Font font = typeface->font (AlertHost::panelFontHeight);
    WhiteEditor editor;
    AlertHost alerts { editor };
    ombrelune_test::RecordingLauncher launcher;
};
} // namespace

TEST_F (AlertTest, DrawsTheDimmingFramePanelTitleAndTextInTheirColours)
{
    alerts.show ("Delete Bassline",
                 "Do you want to delete this bassline from the Bassline Library?",
                 { AlertButton { "Yes", {} }, AlertButton { "No", {} } });
    const auto image = snapshot();
    const auto p = panel();

    // White dimmed by half gives about 0x7f in each channel; the point lies well outside the
    // panel.
    EXPECT_TRUE (isNear (image.getPixelAt (10, 10), juce::Colour (0xff7f7f7f), 2));
    // The frame is drawn just outside the panel bounds. A rectangle's right and bottom are
    // exclusive, so getRight() and getBottom() already name the first pixel beyond it, while the
    // left side needs x - 1.
    EXPECT_TRUE (isNear (image.getPixelAt (p.getX() - 1, p.getCentreY()), juce::Colour (0xfffb960b), 3));
    EXPECT_TRUE (isNear (image.getPixelAt (p.getRight(), p.getCentreY()), juce::Colour (0xffffc20f), 3));
    // Exact comparison at two opposite corners: the panel colour must fill them, with neither
    // rounding nor frame reaching inside the bounds.
    EXPECT_EQ (image.getPixelAt (p.getX(), p.getY()), juce::Colour (0xff262626));
    EXPECT_EQ (image.getPixelAt (p.getRight() - 1, p.getBottom() - 1), juce::Colour (0xff262626));
    // The frame runs from one colour at the left to the other at the right, so the middle of the
    // bottom edge has to be their even mix.
    EXPECT_TRUE (isNear (image.getPixelAt (p.getCentreX(), p.getBottom()), juce::Colour (0xfffb960b).interpolatedWith (juce::Colour (0xffffc20f), 0.5f), 3));

    const juce::Rectangle<int> titleBox (p.getX() + 20, p.getY() + 10, 410, 20);
    EXPECT_GT (countNear (image, titleBox, juce::Colour (CustomAlertWindow::titleColour)), 20);
    EXPECT_EQ (countNear (image, titleBox, juce::Colours::white), 0);

    // The text starts 45 pixels below the panel's top and the panel is 110 pixels taller than its
    // text, which leaves 65 pixels below for the buttons.
    const juce::Rectangle<int> messageBox (p.getX() + 20, p.getY() + 45, 410, p.getHeight() - 110);
    EXPECT_GT (countNear (image, messageBox, juce::Colours::white), 50);
    EXPECT_EQ (countNear (image, messageBox, juce::Colour (CustomAlertWindow::linkColour), 12), 0);
    EXPECT_EQ (countNear (image, messageBox, juce::Colour (CustomAlertWindow::titleColour), 12), 0);

    ASSERT_EQ (alert().getNumButtons(), 2);

    for (int i = 0; i < 2; ++i)
    {
        auto* button = alert().getButton (i);
        EXPECT_EQ (button->getComponentID(), "alertWindowButton");
        // Two 90-pixel buttons with a 20-pixel gap make 200, so the row starts at (450 - 200) / 2
        // = 125 and the second button stands 110 further right.
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (p.getX() + 125 + 110 * i, p.getBottom() - 40, 90, 30));
        // The box is shrunk so that the button's edge does not count as label pixels.
        EXPECT_GT (countNear (image, button->getBounds().reduced (10, 5), juce::Colours::white), 5) << i;
    }
}

TEST_F (AlertTest, AOneLineMessageInTheEditorGivesTheCentredPanelAndOneOkButton)
{
    alerts.show ("Bassline Library", "You have not saved any basslines yet.");
    // Taken from the font, not written as a number, and truncated to whole pixels. A line height
    // of 20, for example, would give a panel 130 high with its top at 286 - 65 = 221.
    const auto lineHeight = (int) font.withHeight (CustomAlertWindow::messageHeight).getHeight();
    const auto p = panel();

    EXPECT_EQ (alert().getBounds(), editor.getLocalBounds());
    EXPECT_EQ (p, juce::Rectangle<int> (183, 286 - (lineHeight + 110) / 2, 450, lineHeight + 110));
    // Calling show without buttons supplies a single OK, centred at (450 - 90) / 2 = 180.
    ASSERT_EQ (alert().getNumButtons(), 1);
    EXPECT_EQ (alert().getButton (0)->getButtonText(), "OK");
    EXPECT_EQ (alert().getButton (0)->getBounds(), juce::Rectangle<int> (p.getX() + 180, p.getBottom() - 40, 90, 30));

    clickButton (0);
    // Closing must also take the window out of the editor, or it would go on covering it.
    EXPECT_EQ (editor.getNumChildComponents(), 0);

    // An empty message adds no line height, so only the fixed 110 pixels remain.
    alerts.show ("Empty", "");
    EXPECT_EQ (panel().getHeight(), 110);

    editor.setSize (900, 600);
    // WhiteEditor does not react to its own resizing, so the host is told by hand. The panel then
    // moves to (900 - 450) / 2 = 225 and 300 - 110 / 2 = 245.
    alerts.layout();
    EXPECT_EQ (alert().getBounds(), editor.getLocalBounds());
    EXPECT_EQ (panel().getPosition(), juce::Point<int> (225, 300 - 55));
}

TEST_F (AlertTest, AButtonRunsItsActionWhileShownThenCloses)
{
    int yesRuns = 0;
    bool shownDuringAction = false;
    const auto showPrompt = [&]
    {
        alerts.show ("Delete Bassline",
                     "Sure?",
                     { AlertButton { "Yes", [&]
                                     {
                                         ++yesRuns;
                                         // Sampled inside the action, because after clickButton
                                         // the alert is gone either way; this is what proves that
                                         // the action runs before the closing.
                                         shownDuringAction = alerts.isShowing();
                                     } },
                       AlertButton { "No", {} } });
    };

    showPrompt();
    clickButton (0);
    EXPECT_EQ (yesRuns, 1);
    EXPECT_TRUE (shownDuringAction);

    showPrompt();
    // An empty action is allowed: the button just closes the alert, and the count stays at 1.
    clickButton (1);
    EXPECT_EQ (yesRuns, 1);
}

TEST_F (AlertTest, APressBesideThePanelOrEscapeClosesWithoutAction)
{
    int runs = 0;
    const juce::Array<AlertButton> buttons { { "Yes", [&]
                                               { ++runs; } } };

    alerts.show ("Title", "Message", buttons);
    // Three pixels inside the corner is still the panel, so the press is ignored.
    press (panel().getTopLeft() + juce::Point<int> (3, 3));
    EXPECT_TRUE (alerts.isShowing());
    // One pixel to the left is the frame, which counts as beside the panel; the press at
    // getBottom() further down tests the same border below.
    press ({ panel().getX() - 1, panel().getCentreY() });
    EXPECT_FALSE (alerts.isShowing());

    alerts.show ("Title", "Message", buttons);
    press ({ panel().getCentreX(), panel().getBottom() });
    EXPECT_FALSE (alerts.isShowing());

    alerts.show ("Title", "Message", buttons);
    // Returning true marks the key as used, so an undo shortcut does not travel on to the
    // components behind the alert. Tab returns false, which leaves it to JUCE's focus traversal.
    // Neither closes the alert.
    EXPECT_TRUE (alert().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE (alert().keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_TRUE (alerts.isShowing());
    EXPECT_TRUE (alert().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (alerts.isShowing());

    EXPECT_EQ (runs, 0);
}

TEST_F (AlertTest, ANewAlertReplacesTheShownOneAtOnceAndDestroysItLater)
{
    int firstRuns = 0;
    alerts.show ("First", "One", { AlertButton { "Yes", [&]
                                                 { ++firstRuns; } } });
    // A SafePointer turns null when its component is deleted, which lets the test tell being
    // removed from the editor from being destroyed.
    const juce::Component::SafePointer<CustomAlertWindow> first (&alert());

    alerts.show ("Second", "Two");
    // The first window has already left the editor but is still alive, as this dereference needs;
    // its deletion waits for the message loop.
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_EQ (editor.getNumChildComponents(), 1);
    EXPECT_EQ (alert().getMessage(), "Two");

    EXPECT_TRUE (pumpUntil ([&]
                            { return first == nullptr; }));
    EXPECT_EQ (firstRuns, 0);
}

TEST_F (AlertTest, AnActionThatShowsAnotherAlertLeavesItsOwnAlertAliveUntilItReturns)
{
    juce::Component::SafePointer<CustomAlertWindow> first;
    bool firstAliveAfterReplacing = false;

    alerts.show ("First",
                 "One",
                 { AlertButton { "Again", [&]
                                 {
                                     // Replaces the alert whose button is still running this
                                     // action. Deleting that window here would destroy the button
                                     // and the running function with it, so it has to outlive the
                                     // call.
                                     alerts.show ("Second", "Two");
                                     firstAliveAfterReplacing = first != nullptr;
                                 } } });
    // Set before the click: the action captures the pointer by reference and reads it when it
    // runs, and a pointer still null would look like a window destroyed too early.
    first = &alert();

    first->getButton (0)->triggerClick();
    ASSERT_TRUE (pumpUntil ([&]
                            { return first == nullptr; }));

    EXPECT_TRUE (firstAliveAfterReplacing);
    // The closing that follows an action must concern its own alert alone and leave the new one
    // showing.
    EXPECT_TRUE (alerts.isShowing());
    EXPECT_EQ (alert().getMessage(), "Two");
}

TEST_F (AlertTest, AnAddressInCapitalsWithItsFullStopIsOneLinkWhereTheFontPutsIt)
{
    const juce::String prefix = "Get it at ";
    const juce::String address = "HTTPS://EXAMPLE.INVALID/NEW.";
    alerts.show ("Update Available", prefix + address);

    ASSERT_EQ (alert().getLinks().size(), 1);
    const auto& link = alert().getLinks().getReference (0);
    // The link keeps the capitals and the final full stop, exactly as typed.
    EXPECT_EQ (link.url, address);

    // One centred line in the 410-pixel message box.
    ASSERT_LT (widthOf (prefix + address), 400.0f);
    const auto box = boxOf (link);
    // A centred line starts at half the space left over: with a text 300 wide, (410 - 300) / 2 =
    // 55, hence x = 183 + 20 + 55 = 258. The link then begins one prefix width further on.
    const auto lineLeft = (float) panel().getX() + 20.0f + (410.0f - widthOf (prefix + address)) / 2.0f;
    EXPECT_NEAR (box.getX(), lineLeft + widthOf (prefix), 1.5f);
    EXPECT_NEAR (box.getWidth(), widthOf (address), 1.5f);
    EXPECT_NEAR (box.getHeight(), font.withHeight (CustomAlertWindow::messageHeight).getHeight(), 0.01f);

    const auto image = snapshot();
    EXPECT_GT (countNear (image, box.getSmallestIntegerContainer(), juce::Colour (CustomAlertWindow::linkColour), 12), 20);
    EXPECT_EQ (countNear (image, box.getSmallestIntegerContainer(), juce::Colours::white), 0);
    // withRightX puts the box directly left of the link and withLeft stretches it back over the
    // prefix, keeping its right edge, so this counts the white pixels of the plain text.
    EXPECT_GT (countNear (image, box.withRightX (box.getX()).withLeft (box.getX() - widthOf (prefix)).getSmallestIntegerContainer(), juce::Colours::white), 20);

    const auto y = juce::roundToInt (box.getCentreY());
    // Presses three pixels to either side fall on the panel and must open nothing; only the one in
    // the middle is recorded.
    press ({ juce::roundToInt (box.getX()) - 3, y });
    press ({ juce::roundToInt (box.getRight()) + 3, y });
    EXPECT_TRUE (launcher.opened.isEmpty());
    press (box.getCentre().roundToInt());
    EXPECT_EQ (launcher.opened, juce::StringArray (address));
    EXPECT_TRUE (alerts.isShowing());

    alert().mouseMove (mouseAt (alert(), box.getCentre().roundToInt()));
    EXPECT_TRUE (alert().getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    alert().mouseMove (mouseAt (alert(), panel().getTopLeft() + juce::Point<int> (5, 5)));
    EXPECT_TRUE (alert().getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (AlertTest, TheSameLinkTwiceIsClickableAtBothPlacesOnTheirLines)
{
    const juce::String message = "Manual: https://example.invalid/m\nor again https://example.invalid/m here";
    alerts.show ("Links", message);

    EXPECT_EQ (alert().getMessage(), message);
    ASSERT_EQ (alert().getLinks().size(), 2);

    const auto firstBox = boxOf (alert().getLinks()[0]);
    const auto secondBox = boxOf (alert().getLinks()[1]);
    // The line break puts the second link a line lower; half a pixel is allowed for rounding.
    EXPECT_GE (secondBox.getY(), firstBox.getBottom() - 0.5f);
    EXPECT_NEAR (firstBox.getWidth(), widthOf ("https://example.invalid/m"), 1.5f);
    EXPECT_NEAR (secondBox.getWidth(), firstBox.getWidth(), 0.5f);

    press (firstBox.getCentre().roundToInt());
    press (secondBox.getCentre().roundToInt());
    // Equal addresses keep separate boxes, so each press is recorded and the list holds the
    // address twice.
    EXPECT_EQ (launcher.opened, juce::StringArray ("https://example.invalid/m", "https://example.invalid/m"));
}

TEST_F (AlertTest, AddressesThatAreNoSafeLinksStayPlainText)
{
    // Each text resembles an address but breaks a rule for links: shell characters in the path, an
    // address quoted inside a script, a single slash after the scheme, or an unknown scheme.
    const juce::String messages[] = {
        "Run http://example.invalid/$(reboot) now",
        "See https://example.invalid/`id` here",
        "Open javascript:alert('http://example.invalid')",
        "Try http:/example.invalid/ or httpx://example.invalid/",
    };

    for (auto& message : messages)
    {
        // Adds the message to any failure, showing which round of the loop it came from.
        SCOPED_TRACE (message);
        alerts.show ("Plain", message);
        EXPECT_TRUE (alert().getLinks().isEmpty());

        const auto image = snapshot();
        const auto p = panel();
        EXPECT_EQ (countNear (image, p, juce::Colour (CustomAlertWindow::linkColour), 12), 0);

        // Sweeps the first text line, 7 pixels below the text's top at 45, in steps of 4, so a
        // clickable region without link colour would be noticed as well.
        for (int x = p.getX() + 20; x < p.getRight() - 20; x += 4)
            press ({ x, p.getY() + 52 });
    }

    EXPECT_TRUE (launcher.opened.isEmpty());

    // The optional predicate narrows the links further: of two well-formed addresses, only the one
    // on the service's host becomes a link. It captures the settings by value and so holds its own
    // copy.
    ServiceSettings service;
    service.baseUrl = "https://bassline-service.invalid";
    alerts.show ("Update Available",
                 "Get it at https://bassline-service.invalid/get or https://example.invalid/other",
                 {},
                 [service] (const juce::String& address)
                 { return LinkLauncher::isServiceLink (address, service); });
    ASSERT_EQ (alert().getLinks().size(), 1);
    EXPECT_EQ (alert().getLinks()[0].url, "https://bassline-service.invalid/get");
}

TEST_F (AlertTest, ALinkThatCannotBeOpenedIsNamedInAnAlertOfItsOwn)
{
    launcher.succeeds = false;
    alerts.show ("Links", "See https://example.invalid/m");
    press (boxOf (alert().getLinks()[0]).getCentre().roundToInt());

    // The launcher records the attempt even when it reports failure.
    EXPECT_EQ (launcher.opened, juce::StringArray ("https://example.invalid/m"));
    EXPECT_TRUE (alerts.isShowing());
    EXPECT_TRUE (alert().getMessage().endsWith ("\nhttps://example.invalid/m"));
    // The address is repeated as plain text, so the failure notice does not offer the same link
    // again.
    EXPECT_TRUE (alert().getLinks().isEmpty());

    alerts.getCurrentAlert()->dismiss();
    // Refused before it reaches the launcher, so the recorded count stays at 1, yet the user gets
    // the same kind of notice.
    EXPECT_FALSE (alerts.openLink ("https://example.invalid/$(reboot)"));
    EXPECT_TRUE (alerts.isShowing());
    EXPECT_TRUE (alert().getMessage().endsWith ("\nhttps://example.invalid/$(reboot)"));
    EXPECT_EQ (launcher.opened.size(), 1);

    launcher.succeeds = true;
    // The previous notice has to go first, otherwise isShowing could not tell that a successful
    // opening shows none.
    alerts.getCurrentAlert()->dismiss();
    EXPECT_TRUE (alerts.openLink ("https://example.invalid/music"));
    EXPECT_FALSE (alerts.isShowing());
}

TEST_F (AlertTest, ALongMessageIsCutAtAWordAndNoAddressIsCut)
{
    alerts.show ("Long", juce::String::repeatedString ("word ", 1000));
    const auto ellipsis = juce::String::charToString (0x2026);
    // The bound leaves room for two characters beyond the limit, the space and the ellipsis.
    EXPECT_LE (alert().getMessage().length(), CustomAlertWindow::maxMessageLength + 2);
    EXPECT_TRUE (alert().getMessage().endsWith (" " + ellipsis));
    EXPECT_LT (panel().getHeight(), editor.getHeight());

    // The filler ends about 20 characters before the limit. The address is 24 + 100 = 124 long and
    // crosses it, so it must be dropped whole: a shortened address would lead elsewhere.
    const auto filler = juce::String::repeatedString ("x ", (CustomAlertWindow::maxMessageLength - 20) / 2);
    alerts.show ("Long", filler + "https://example.invalid/" + juce::String::repeatedString ("a", 100));
    EXPECT_FALSE (alert().getMessage().contains ("https"));
    EXPECT_TRUE (alert().getLinks().isEmpty());

    // With no space to cut at, the text is cut at the limit itself and the ellipsis adds one
    // character. What remains of the address must not become a link.
    alerts.show ("Long", "https://example.invalid/" + juce::String::repeatedString ("a", 2 * CustomAlertWindow::maxMessageLength));
    EXPECT_EQ (alert().getMessage().length(), CustomAlertWindow::maxMessageLength + 1);
    EXPECT_TRUE (alert().getLinks().isEmpty());
}

TEST_F (AlertTest, TheAboutAlertGivesTheVersionAndOneOkButton)
{
    alerts.show (AboutText::title(), AboutText::message());

    // Pins the version as text, so a version change has to be made here too.
    EXPECT_TRUE (alert().getMessage().startsWith ("Ombrelune v1.5 \n \n "));
    EXPECT_TRUE (alert().getLinks().isEmpty());
    ASSERT_EQ (alert().getNumButtons(), 1);
    EXPECT_EQ (alert().getButton (0)->getButtonText(), "OK");
}
