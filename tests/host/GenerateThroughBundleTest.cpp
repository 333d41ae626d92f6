// GENERATE clicked with the mouse in the built bundle's window, which the test host
// opens in a real window under Xvfb (no window manager). The bundle is built with
// the default service address, which never resolves: the line comes from the
// offline generator, the plug-in's MIDI output plays it, and OFFLINE MODE shows.
// It runs with the window tests, on its own under xvfb-run.

#include "TestHost.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines names that gtest uses.
#include "support/XServerSupport.h"

#include <X11/Xutil.h>

#include <cmath>
#include <functional>

namespace
{
bool isOfflineRed (int red, int green, int blue) { return red > 0xc0 && green < 0x80 && blue < 0x80; }
bool isGenerateText (int red, int green, int blue) { return red > 0xd0 && green > 0xd0 && blue > 0xd0; }

using ombrelune_test::pumpUntil;
using ombrelune_test::runFor;

/** A user's mouse, and eyes on the screen. */
class XUser : public ombrelune_test::XPointer
{
public:
    void clickAt (juce::Point<int> screen)
    {
        moveTo (screen);
        runFor (80);

        for (const auto down : { true, false })
        {
            setButton (down);
            runFor (80);
        }
    }

    /** Pixels of a screen area whose red, green and blue the test accepts. */
    int countPixels (juce::Rectangle<int> area, const std::function<bool (int, int, int)>& accepts)
    {
        auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);

        if (image == nullptr)
            return -1;

        int count = 0;

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                count += accepts ((int) ((pixel >> 16) & 0xff), (int) ((pixel >> 8) & 0xff), (int) (pixel & 0xff)) ? 1 : 0;
            }

        XDestroyImage (image);
        return count;
    }
};

/** The note-ons of two bars played from the loop's start, as "beat:pitch" items,
    beats to the nearest sixteenth. */
juce::String lineHeard (TestHost& host)
{
    constexpr double sampleRate = 48000.0, bpm = 120.0;
    constexpr int blockSize = 512;
    const auto samplesPerBeat = sampleRate * 60.0 / bpm;

    host.getPlayHead().setPpqPosition (0.0);
    const auto events = host.runBlocks ((int) std::ceil (8.0 * samplesPerBeat / blockSize));
    juce::StringArray items;

    if (events.empty())
        return {};

    const auto start = events.front().sample - events.front().sample % blockSize;

    for (const auto& event : events)
        if (event.message.isNoteOn())
            items.add (juce::String (std::round ((double) (event.sample - start) / samplesPerBeat * 16.0) / 16.0) + ":" + juce::String (event.message.getNoteNumber()));

    return items.joinIntoString (" ");
}
} // namespace

TEST (EditorWindowThroughBundle, GenerateClickedWithTheMouseGivesANewLineOfflineAndShowsOfflineMode)
{
    ASSERT_NE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}), "") << "run under xvfb-run";
    XUser user;
    ASSERT_TRUE (user.isOpen());

    juce::Desktop::getInstance().getDisplays();
    XSetErrorHandler (ombrelune_test::logXError);

    TestHost host;
    host.prepare (48000.0, 512);
    host.getPlayHead().setTempo (120.0);
    host.getPlayHead().setPlaying (true);

    std::unique_ptr<juce::AudioProcessorEditor> editor (host.getPlugin().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    juce::Component window;
    window.addAndMakeVisible (*editor);
    window.setBounds (40, 40, editor->getWidth(), editor->getHeight());
    window.addToDesktop (0);
    window.setVisible (true);
    XSetErrorHandler (ombrelune_test::logXError);
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.isShowing() && editor->getWidth() == 816; },
                            5000));
    // The plug-in maps and paints its view in its own time.
    const auto origin = editor->getScreenPosition();
    const juce::Rectangle<int> generate (origin.x + 363, origin.y + 328, 152, 152);
    ASSERT_TRUE (pumpUntil ([&]
                            { return user.countPixels (generate, isGenerateText) > 20; },
                            15000));

    const juce::Rectangle<int> offlineLabel (origin.x + 22, origin.y + 305, 90, 18);
    EXPECT_EQ (user.countPixels (offlineLabel, isOfflineRed), 0) << "online until a connection fails";

    const auto lineBefore = lineHeard (host);
    ASSERT_TRUE (lineBefore.isNotEmpty()) << "the default line plays";

    user.clickAt (generate.getCentre());

    // The unreachable service sends the client offline; the window shows it.
    EXPECT_TRUE (pumpUntil ([&]
                            { return user.countPixels (offlineLabel, isOfflineRed) > 20; },
                            10000));

    const auto lineAfter = lineHeard (host);
    EXPECT_TRUE (lineAfter.isNotEmpty());
    EXPECT_NE (lineAfter, lineBefore) << lineAfter;

    host.getPlugin().editorBeingDeleted (editor.get());
    window.removeChildComponent (editor.get());
    editor.reset();
    window.removeFromDesktop();
}
