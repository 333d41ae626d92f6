#pragma once

// For tests that open real windows under Xvfb, without a window manager.

#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <iostream>

namespace ombrelune_test
{
/** Without a window manager some of the framework's requests fail (properties it
    expects one to set): Xlib's own handler would end the process. */
inline int logXError (Display* display, XErrorEvent* event)
{
    char text[128] {};
    XGetErrorText (display, event->error_code, text, static_cast<int> (sizeof (text)));
    std::cerr << "X error ignored: " << text << " (request " << static_cast<int> (event->request_code) << ")\n";
    return 0;
}

/** The test's own connection to the X server, through which it moves the pointer
    and presses its button as a user would (the XTest extension). */
class XPointer
{
public:
    XPointer() : display (XOpenDisplay (nullptr)) {}

    ~XPointer()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    XPointer (const XPointer&) = delete;
    XPointer& operator= (const XPointer&) = delete;

    bool isOpen() const { return display != nullptr; }

    void moveTo (juce::Point<int> screen)
    {
        XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
        XFlush (display);
    }

    void setButton (bool down)
    {
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        XFlush (display);
    }

protected:
    Display* const display;
};

/** Runs the message loop until the condition holds or the time is up. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return true;
}

inline void runFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace ombrelune_test
