// The built bundle's window, opened by the test host in a real window under Xvfb
// (no window manager) while the transport plays: a screenshot shows every control
// drawn over the background picture, and the playhead moves between two of them.
// Registered on its own, run under xvfb-run.

#include "TestHost.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines names that gtest uses.
#include "support/XServerSupport.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
constexpr int windowWidth = 816;
constexpr int windowHeight = 572;

using ombrelune_test::pumpUntil;
using ombrelune_test::runFor;

/** The whole screen as the X server has it, through imagemagick's import. */
juce::Image screenshot()
{
    const auto file = juce::File::createTempFile (".png");
    juce::ChildProcess import;

    if (! import.start (juce::StringArray { "import", "-window", "root", file.getFullPathName() }) || ! import.waitForProcessToFinish (20000))
        return {};

    const auto image = juce::ImageFileFormat::loadFrom (file);
    file.deleteFile();
    return image;
}

/** Plays blocks on a thread of its own, as a host's audio thread does. */
class Transport
{
public:
    explicit Transport (TestHost& hostToPlay) : host (hostToPlay)
    {
        host.getPlayHead().setTempo (120.0);
        host.getPlayHead().setPlaying (true);
        thread = std::thread ([this]
                              {
                                  while (! stopping)
                                  {
                                      host.runBlocks (1);
                                      std::this_thread::sleep_for (std::chrono::milliseconds (10));
                                  } });
    }

    ~Transport()
    {
        stopping = true;
        thread.join();
    }

private:
    TestHost& host;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

struct Area
{
    const char* name;
    juce::Rectangle<int> bounds;
};

/** Where the window's visible controls sit. The sound-preview caption may grow
    leftwards with its text, and its switch with it; with the house typeface the
    caption keeps its 88 px. */
std::vector<Area> controlAreas()
{
    // clang-format off
    std::vector<Area> areas {
        { "menu", { 10, 4, 14, 21 } },           { "music", { 37, 7, 15, 15 } },          { "heart", { 277, 7, 13, 16 } },
        { "library name", { 294, 7, 204, 16 } }, { "previous", { 530, 7, 4, 16 } },       { "next", { 550, 7, 4, 16 } },
        { "logo", { 686, 8, 116, 17 } },         { "piano roll", { 0, 38, 816, 237 } },   { "wordmark", { 286, 296, 241, 24 } },
        { "sound preview", { 611, 300, 29, 29 } },
        { "caption", { 645, 308, 88, 12 } },     { "edgy", { 736, 300, 29, 29 } },        { "smooth", { 770, 300, 29, 29 } },
        { "ALGORITHM", { 22, 328, 278, 18 } },   { "Riff", { 20, 342, 63, 36 } },         { "Flat", { 88, 342, 63, 36 } },
        { "BARS", { 22, 386, 139, 18 } },        { "SCALE", { 175, 386, 139, 18 } },      { "1", { 20, 400, 29, 36 } },
        { "2", { 54, 400, 29, 36 } },            { "4", { 88, 400, 29, 36 } },            { "8", { 122, 400, 29, 36 } },
        { "key", { 173, 400, 55, 36 } },         { "mode", { 232, 400, 61, 36 } },        { "POSITION", { 22, 445, 139, 18 } },
        { "OCTAVE", { 253, 445, 139, 18 } },     { "Any", { 20, 461, 63, 31 } },          { "Onbeat", { 87, 461, 69, 31 } },
        { "Offbeat", { 160, 461, 69, 31 } },     { "octave", { 252, 461, 69, 31 } },      { "octave down", { 262, 474, 6, 6 } },
        { "octave up", { 305, 474, 6, 6 } },     { "COMPLEXITY", { 22, 503, 278, 18 } },  { "complexity Any", { 20, 517, 69, 36 } },
        { "Low", { 93, 517, 69, 36 } },          { "High", { 166, 517, 69, 36 } },        { "GENERATE", { 363, 328, 152, 152 } },
        { "undo", { 330, 387, 29, 29 } },        { "redo", { 519, 387, 29, 29 } },        { "dislike", { 375, 465, 29, 97 } },
        { "like", { 412, 465, 29, 97 } },        { "drag", { 465, 465, 96, 97 } },
    };
    // clang-format on

    for (int i = 0; i < 6; ++i)
    {
        const auto rowY = 345 + 35 * i;
        areas.push_back ({ "feature switch", { 771, rowY, 29, 29 } });
        areas.push_back ({ "feature label", { 558, rowY + 7, 206, 16 } });
    }

    return areas;
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** Pixels of the area (in window coordinates) that differ from the background. */
int drawnPixels (const juce::Image& window, const juce::Image& background, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near (window.getPixelAt (x, y), background.getPixelAt (x, y), 12) ? 0 : 1;

    return count;
}

/** The playhead's column: the middle of its grey gradient, level with the middle
    of the piano roll, which nothing else in the roll draws. */
int playheadColumn (const juce::Image& window)
{
    const auto y = 38 + 237 / 2;

    for (int x = 31; x < windowWidth - 2; ++x)
        if (near (window.getPixelAt (x, y), juce::Colour (0xff999999), 16))
            return x;

    return -1;
}

TEST (EditorWindowThroughBundle, ShowsEveryControlAndAMovingPlayhead)
{
    ASSERT_NE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}), "") << "run under xvfb-run";

    // The framework's display connection exists from here; take over errors first.
    juce::Desktop::getInstance().getDisplays();
    XSetErrorHandler (ombrelune_test::logXError);

    TestHost host;
    host.prepare (48000.0, 512);

    std::unique_ptr<juce::AudioProcessorEditor> editor (host.getPlugin().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    juce::Component window;
    window.addAndMakeVisible (*editor);
    window.setBounds (40, 40, windowWidth, windowHeight);
    window.addToDesktop (0);
    window.setVisible (true);
    XSetErrorHandler (ombrelune_test::logXError);

    ASSERT_TRUE (pumpUntil ([&]
                            { return window.isShowing() && editor->getWidth() == windowWidth && editor->getHeight() == windowHeight; },
                            5000));

    {
        const Transport transport (host);
        const auto origin = editor->getScreenPosition();
        const auto windowShot = [origin]
        {
            const auto screen = screenshot();
            return screen.isValid() ? screen.getClippedImage ({ origin.x, origin.y, windowWidth, windowHeight }).createCopy() : juce::Image();
        };

        // The plug-in maps and paints its view in its own time; the playhead shows
        // once it has.
        juce::Image shot;
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    shot = windowShot();
                                    return shot.isValid() && playheadColumn (shot) >= 0; },
                                15000))
            << "no drawn window on the screen (imagemagick's import is needed)";

        runFor (300);
        const auto later = windowShot();
        ASSERT_TRUE (later.isValid());
        {
            const juce::File saved (OMBRELUNE_BUNDLE_SCREENSHOT);
            saved.deleteFile();
            juce::FileOutputStream out (saved);
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }

        // Every control stands out from the background picture in its place.
        const auto background = juce::ImageFileFormat::loadFrom (juce::File (OMBRELUNE_BACKGROUND_PNG))
                                    .rescaled (windowWidth, windowHeight, juce::Graphics::highResamplingQuality);
        ASSERT_TRUE (background.isValid());

        for (const auto& area : controlAreas())
        {
            const auto size = area.bounds.getWidth() * area.bounds.getHeight();
            EXPECT_GE (drawnPixels (shot, background, area.bounds), std::min (12, size / 4)) << area.name << " " << area.bounds.toString();
        }

        // Where nothing is drawn, the background shows.
        EXPECT_EQ (drawnPixels (shot, background, { 100, 280, 150, 12 }), 0);

        const auto before = playheadColumn (shot);
        const auto after = playheadColumn (later);
        EXPECT_GE (before, 31);
        EXPECT_GE (after, 31);
        EXPECT_NE (before, after);
    }

    host.getPlugin().editorBeingDeleted (editor.get());
    window.removeChildComponent (editor.get());
    editor.reset();
    window.removeFromDesktop();
}
} // namespace
