#pragma once

#include "editor/HouseTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The window's look and feel: juce::LookAndFeel_V4 with its dark scheme, with the
    house look for popup menus, scroll bars, text-editor lines, the library table's
    header and its labels, and two kinds of text button recognised by component ID:
    "savedMelodiesButton" (no face, a faint veil when highlighted) and
    "alertWindowButton" (a grey pill). The window's own widgets paint themselves.
*/
class EditorLNF : public juce::LookAndFeel_V4
{
public:
    /** `panelFont` is the base of every font this returns or draws with, by height. */
    explicit EditorLNF (const juce::Font& panelFont);
    ~EditorLNF() override;

    void drawScrollbar (juce::Graphics&,
                        juce::ScrollBar&,
                        int x,
                        int y,
                        int width,
                        int height,
                        bool isScrollbarVertical,
                        int thumbStartPosition,
                        int thumbSize,
                        bool isMouseOver,
                        bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    int getPopupMenuBorderSize() override;

    juce::Font getLabelFont (juce::Label&) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&,
                                juce::TableHeaderComponent&,
                                const juce::String& columnName,
                                int columnId,
                                int width,
                                int height,
                                bool isMouseOver,
                                bool isMouseDown,
                                int columnFlags) override;

    static constexpr const char* libraryButtonId = "savedMelodiesButton";
    static constexpr const char* alertButtonId = "alertWindowButton";

private:
    juce::Font font;
    juce::SharedResourcePointer<HouseTypeface> houseTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorLNF)
};
