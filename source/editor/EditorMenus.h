#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Editor;

/** The window's popup menus: the main menu and the key, mode and octave menus,
    built afresh for every click, and the one way they are shown.

    JUCE runs a menu's result callback even after the component it was opened
    from is gone (with 0, when the window closes and dismisses it), whatever
    deletion check the options carry. So the result reaches the window through a
    safe pointer, and not at all once the window is deleted.
*/
class EditorMenus
{
public:
    static constexpr int aboutItem = 1;
    static constexpr int manualItem = 3;

    static juce::PopupMenu mainMenu();
    /** Ids 1..12 for C..B; the selected key ticked. */
    static juce::PopupMenu keyMenu (int selectedKey);
    /** Ids 1..3 for Major, Minor and PhrD; the selected mode ticked. */
    static juce::PopupMenu modeMenu (int selectedMode);
    /** Ids 1..7 for the octaves -3..+3; the selected octave ticked. */
    static juce::PopupMenu octaveMenu (int selectedOctave);

    /** The octave of an octave menu item. */
    static int octaveOf (int itemId) noexcept { return itemId - 4; }

    using ResultHandler = void (Editor::*) (int itemId);

    /** Shows the menu at the clicked control, in the window's look and feel, and
        hands the chosen id (0 when dismissed) to the window's handler while the
        window exists. */
    static void show (juce::PopupMenu menu,
                      Editor& editor,
                      juce::Component& clicked,
                      juce::PopupMenu::Options options,
                      ResultHandler handler);
};
