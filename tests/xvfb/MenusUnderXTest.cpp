// The window's popup menus as real windows under Xvfb (no window manager): each
// opens at the control clicked, in the window's look and feel, and a window closed
// under an open menu is never touched by the menu's result. Without a window
// manager a menu cannot be used to choose, so the choices are tested through the
// result handlers directly (tests/editor/EditorHandlersTest.cpp).

#include "editor/EditorFixture.h"
#include "editor/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines names that gtest uses.
#include "support/XServerSupport.h"

#include <functional>

namespace
{
using ombrelune_test::pumpUntil;
using ombrelune_test::runFor;

int openMenus()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

struct Opener
{
    const char* name;
    std::function<juce::Component&(Editor&)> control;
    std::function<int (Editor&)> drawState;
};

std::vector<Opener> openers()
{
    return {
        { "main", [] (Editor& e) -> juce::Component&
          { return *e.menuButton; },
          [] (Editor& e)
          { return e.menuButton->pressed ? 1 : 0; } },
        { "key", [] (Editor& e) -> juce::Component&
          { return *e.keyDropdown; },
          [] (Editor& e)
          { return e.keyDropdown->drawState; } },
        { "mode", [] (Editor& e) -> juce::Component&
          { return *e.modeDropdown; },
          [] (Editor& e)
          { return e.modeDropdown->drawState; } },
        { "octave", [] (Editor& e) -> juce::Component&
          { return *e.octaveDropdown; },
          [] (Editor& e)
          { return e.octaveDropdown->drawState; } },
    };
}

/** The window in a native window of its own, as a host embeds it. */
class WindowOnScreen
{
public:
    explicit WindowOnScreen (Editor& editorToShow) : editor (editorToShow)
    {
        window.addAndMakeVisible (editor);
        window.setBounds (40, 40, editor.getWidth(), editor.getHeight());
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~WindowOnScreen()
    {
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    bool isShowing()
    {
        return pumpUntil ([this]
                          { return window.isShowing() && window.getPeer() != nullptr; });
    }

    /** A press and release on a control, as the mouse gives them. */
    static void click (juce::Component& control)
    {
        widget_test::press (control);
        widget_test::releaseInside (control);
    }

    Editor& editor;
    juce::Component window;
};
} // namespace

TEST (MenusUnderX, EachMenuOpensAtItsControlAndAClosedWindowIsNeverReachedByItsResult)
{
    ASSERT_NE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}), "") << "run under xvfb-run";

    // The framework's display connection exists from here; take over errors first.
    juce::Desktop::getInstance().getDisplays();
    XSetErrorHandler (ombrelune_test::logXError);

    ombrelune_test::EditorFixture fixture;

    for (const auto& opener : openers())
    {
        SCOPED_TRACE (opener.name);
        auto& editor = fixture.open();
        WindowOnScreen screen (editor);
        ASSERT_TRUE (screen.isShowing());
        runFor (100);

        // Opened and closed again while the window lives: the control looks normal again.
        auto& control = opener.control (editor);
        WindowOnScreen::click (control);
        ASSERT_EQ (openMenus(), 1);

        auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (&menu->getLookAndFeel(), editor.editorLookAndFeel.get());
        const auto at = control.getScreenBounds();
        const auto menuBounds = menu->getScreenBounds();
        EXPECT_LE (std::abs (menuBounds.getX() - at.getX()), 20) << menuBounds.toString() << " for " << at.toString();
        EXPECT_TRUE (menuBounds.getY() >= at.getBottom() - 2 || menuBounds.getBottom() <= at.getY() + 2) << menuBounds.toString();

        const auto isMainMenu = juce::String (opener.name) == "main";

        if (isMainMenu)
        {
            EXPECT_GE (menuBounds.getWidth(), 105);
        }

        // Hiding the window closes the menu, whose result (0) then restores the look.
        editor.setVisible (false);
        ASSERT_TRUE (pumpUntil ([]
                                { return openMenus() == 0; }));
        runFor (50);
        EXPECT_EQ (opener.drawState (editor), isMainMenu ? 0 : DrawState::onNormal);
        editor.setVisible (true);

        // Closed under an open menu: the menu's result arrives after the window is gone.
        WindowOnScreen::click (opener.control (editor));
        ASSERT_EQ (openMenus(), 1);
        screen.window.removeAllChildren();
        fixture.close();
        ASSERT_TRUE (pumpUntil ([]
                                { return openMenus() == 0; }));
        runFor (100);
    }

    // The processor outlived every window and holds nothing of them.
    EXPECT_FALSE (fixture.processor.libraryChangedCallback);
}
