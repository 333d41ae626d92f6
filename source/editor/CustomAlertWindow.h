#pragma once

#include "editor/AlertButton.h"
#include "editor/AlertLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A message over the whole editor: the editor dimmed, a centred panel with an
    orange title, the message and a row of buttons. It is a child component, not a
    window of its own: it catches the mouse and the keys because it covers the
    editor, and closes on a button, a click beside the panel or Escape.

    Addresses beginning with "http" in the message become light-blue links when
    the filter accepts them; anything else stays plain text. A clicked link goes
    to LinkLauncher. Closing only removes the window from its parent; its owner
    (AlertHost) destroys it. */
class CustomAlertWindow : public juce::Component
{
public:
    /** Which addresses of the message may be clicked. */
    using LinkFilter = std::function<bool (const juce::String& address)>;

    /** Longer messages are cut at a word, so that the panel stays within reach
        and no address is cut into another one. */
    static constexpr int maxMessageLength = 1000;

    static constexpr juce::uint32 dimColour = 0x80000000;
    static constexpr juce::uint32 frameStartColour = 0xfffb960b;
    static constexpr juce::uint32 frameEndColour = 0xffffc20f;
    static constexpr juce::uint32 panelColour = 0xff262626;
    static constexpr juce::uint32 titleColour = 0xfffb960b;
    static constexpr juce::uint32 messageColour = 0xffffffff;
    static constexpr juce::uint32 linkColour = 0xffadd8e6;
    static constexpr float titleHeight = 17.6f;
    static constexpr float messageHeight = 16.6f;

    /** `font` is the editor's panel font; the title and message take its typeface
        at heights of their own. Without buttons the alert gets one "OK" button.
        An empty filter lets every address through that LinkLauncher opens. */
    CustomAlertWindow (const juce::String& title,
                       const juce::String& message,
                       const juce::Array<AlertButton>& buttons,
                       const juce::Font& font,
                       const LinkFilter& isClickable = {});
    ~CustomAlertWindow() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Takes the window off its parent. It stays alive for its owner to destroy. */
    void dismiss();

    /** Told when a clicked link could not be opened. */
    std::function<void (const juce::String& address)> onLinkNotOpened;

    /** The panel for the current size. */
    juce::Rectangle<int> getPanelBounds() const;
    /** The point the message layout is drawn at for the current size. */
    juce::Point<float> getMessageOrigin() const;
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }
    const juce::Array<AlertLink>& getLinks() const noexcept { return links; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }

    /** The message as shown: at most maxMessageLength characters and an ellipsis. */
    static juce::String capMessage (const juce::String& text);

private:
    void findLinks (const LinkFilter& isClickable);
    void layoutMessage();
    juce::Rectangle<float> boxAround (juce::Range<int> characters) const;
    void addButton (const juce::String& label, std::function<void()> action);
    juce::Rectangle<int> getMessageBox() const;
    const AlertLink* linkAt (juce::Point<int> position) const;

    juce::String title;
    juce::String message;
    juce::Font font;
    juce::OwnedArray<juce::TextButton> buttons;
    int panelWidth = 450;
    int panelHeight = 110;
    std::unique_ptr<juce::TextLayout> messageLayout;
    juce::Array<AlertLink> links;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAlertWindow)
};
