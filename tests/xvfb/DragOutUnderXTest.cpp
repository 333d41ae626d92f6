// A real drag out of a real window: the X server sees the window take the drag
// selection and hand out the exported file's address. Runs under Xvfb, without a
// window manager.

#include "editor/Editor.h"
#include "editor/widgets/DragAndDropButton.h"
#include "model/MelodyModel.h"
#include "processor/Processor.h"
#include "support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines names that gtest uses.
#include "support/XServerSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>

namespace
{
using ombrelune_test::logXError;
using ombrelune_test::pumpUntil;
using ombrelune_test::runFor;

/** The test's own connection to the server: it moves the pointer and presses its
    button as a user would, and asks about the drag selection as a drop target
    would. */
class XClient : public ombrelune_test::XPointer
{
public:
    Window dragSelectionOwner() { return XGetSelectionOwner (display, atom ("XdndSelection")); }

    /** Asks the drag selection's owner for its file list, as a drop target does,
        and waits for the answer while the window's message loop runs. */
    juce::String requestUriList()
    {
        const auto requestor = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
        const auto property = atom ("OMBRELUNE_DROP");
        XConvertSelection (display, atom ("XdndSelection"), atom ("text/uri-list"), property, requestor, CurrentTime);
        XFlush (display);

        XEvent event {};
        const auto answered = pumpUntil ([&]
                                         { return XCheckTypedWindowEvent (display, requestor, SelectionNotify, &event) == True; });
        juce::String result;

        if (answered && event.xselection.property != None)
            result = readProperty (requestor, property);

        XDestroyWindow (display, requestor);
        return result;
    }

    Atom atom (const char* name) { return XInternAtom (display, name, False); }

private:
    juce::String readProperty (Window window, Atom property)
    {
        Atom type = None;
        int format = 0;
        unsigned long numItems = 0, bytesAfter = 0;
        unsigned char* data = nullptr;
        juce::String result;

        if (XGetWindowProperty (display, window, property, 0, 65536, True, AnyPropertyType, &type, &format, &numItems, &bytesAfter, &data) == Success && data != nullptr)
        {
            result = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (numItems));
            XFree (data);
        }

        return result;
    }
};

/** Shows the window on the server and drags from the middle of the button with the
    server's own pointer, far enough to start the export; then checks that the
    window took the drag selection and hands out the file it wrote. */
void dragOutAndCheck (XClient& x, juce::Component& window, DragAndDropButton& button, const ScopedTemporaryFolder& temporary)
{
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.isShowing() && window.getPeer() != nullptr; }));
    runFor (300); // let the server map it

    const auto centre = button.getScreenBounds().getCentre();
    x.moveTo (centre);
    pumpUntil ([&]
               { return button.isMouseOver(); });
    x.setButton (true);
    ASSERT_TRUE (pumpUntil ([&]
                            { return button.isDown; }));

    for (int dx = 2; dx <= 12; dx += 2)
    {
        x.moveTo (centre + juce::Point<int> (dx, 0));
        runFor (40);
    }

    const auto windowHandle = reinterpret_cast<Window> (window.getPeer()->getNativeHandle());
    EXPECT_TRUE (pumpUntil ([&]
                            { return x.dragSelectionOwner() == windowHandle; }));

    const auto folder = temporary.getFolder().getChildFile ("Ombrelune-" + juce::String (::geteuid()));
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.mid");
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0].getFileName().startsWith ("Ombrelune 20"));
    EXPECT_EQ (x.requestUriList(), "file://" + files[0].getFullPathName());

    // The release ends the system drag and reaches the button as well.
    x.setButton (false);
    EXPECT_TRUE (pumpUntil ([&]
                            { return ! button.isDown; }));
    window.removeFromDesktop();
}

/** The framework's display connection exists from here; errors are taken over first. */
void takeOverXErrors()
{
    juce::Desktop::getInstance().getDisplays();
    XSetErrorHandler (logXError);
}

TEST (DragOutUnderX, ARealDragStartsTheSystemDragWithTheWrittenFile)
{
    const ScopedTemporaryFolder temporary;
    XClient x;
    ASSERT_TRUE (x.isOpen()) << "no X server: run under xvfb-run";
    takeOverXErrors();

    MelodyModel model;
    model.notes[0] = { 0.0, 0.9, 36, 127 };
    model.numNotes = 1;

    juce::Component window;
    DragAndDropButton button ("DRAG TO DAW", &model);
    button.loadAssets();
    button.setBounds (50, 50, 96, 97);
    window.addAndMakeVisible (button);
    window.setBounds (100, 100, 200, 200);

    dragOutAndCheck (x, window, button, temporary);

    const auto folder = temporary.getFolder().getChildFile ("Ombrelune-" + juce::String (::geteuid()));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.mid")[0].getSize(), 75);
}

TEST (DragOutUnderX, ADragOutOfThePluginWindowHandsOverItsLine)
{
    const ScopedTemporaryFolder temporary;
    XClient x;
    ASSERT_TRUE (x.isOpen()) << "no X server: run under xvfb-run";
    takeOverXErrors();

    // Nothing listens at this address: the window's update check ends at once.
    ServiceSettings unreachable;
    unreachable.baseUrl = "http://127.0.0.1:9";
    unreachable.connectionTimeoutMs = 500;
    unreachable.stallTimeoutMs = 500;
    Processor processor { unreachable };

    auto* editor = dynamic_cast<Editor*> (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (100, 100);

    dragOutAndCheck (x, *editor, *editor->dragToDawButton, temporary);

    processor.editorBeingDeleted (editor);
    delete editor;
}
} // namespace
