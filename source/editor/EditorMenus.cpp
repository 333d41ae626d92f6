/*
 * Builds the popup menus and shows them asynchronously. The key, mode and octave menus share one
 * builder that numbers items from 1, because JUCE reports 0 for a dismissed menu.
 */
#include "editor/EditorMenus.h"

#include "editor/Editor.h"

namespace
{
juce::PopupMenu menuOf (const juce::StringArray& texts, int tickedId)
{
    juce::PopupMenu menu;

    // Ids follow list order, so reordering the texts changes what an id means. A tickedId outside
    // the list ticks nothing.
    for (int i = 0; i < texts.size(); ++i)
        menu.addItem (i + 1, texts[i], true, i + 1 == tickedId);

    return menu;
}
} // namespace

juce::PopupMenu EditorMenus::mainMenu()
{
    juce::PopupMenu menu;
    menu.addItem (aboutItem, "About Ombrelune");
    menu.addSeparator();
    menu.addItem (manualItem, "Online Manual");
    return menu;
}

juce::PopupMenu EditorMenus::keyMenu (int selectedKey)
{
    return menuOf (Editor::keyNames, selectedKey);
}

juce::PopupMenu EditorMenus::modeMenu (int selectedMode)
{
    return menuOf (Editor::modeTexts, selectedMode);
}

juce::PopupMenu EditorMenus::octaveMenu (int selectedOctave)
{
    juce::StringArray texts;

    for (int id = 1; id <= 7; ++id)
        texts.add (Editor::octaveText (octaveOf (id)));

    // The inverse of octaveOf: octave -3 ticks id 1, 0 ticks id 4 and +3 ticks id 7.
    return menuOf (texts, selectedOctave + 4);
}

void EditorMenus::show (juce::PopupMenu menu,
                        Editor& editor,
                        juce::Component& clicked,
                        juce::PopupMenu::Options options,
                        ResultHandler handler)
{
    menu.setLookAndFeel (editor.editorLookAndFeel.get());
    // Returns at once; the choice arrives later through the handler, which must not be null.
    menu.showMenuAsync (options.withTargetComponent (&clicked),
                        [window = juce::Component::SafePointer<Editor> (&editor), handler] (int itemId)
                        {
                            if (window != nullptr)
                                (window.getComponent()->*handler) (itemId);
                        });
}
