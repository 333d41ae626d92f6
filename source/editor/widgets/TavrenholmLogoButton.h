#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The maker's wordmark in the top bar: a grey silhouette of the lettering, whatever
    colours its picture has, under a faint white veil while the mouse is over it or
    presses it. A release over it calls `onClick`. */
class TavrenholmLogoButton : public juce::Component
{
public:
    struct LogoButtonState
    {
        int drawState = 0; // 0 normal, 1 hovered, 2 pressed
        /** Empty when the picture could not be read: the button then draws nothing
            and still follows the mouse. */
        std::unique_ptr<juce::Drawable> drawable;
    };

    /** Reads the wordmark from the embedded resources. */
    TavrenholmLogoButton();
    ~TavrenholmLogoButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;
    const std::unique_ptr<LogoButtonState> state;

private:
    void setDrawState (int newState);
    const juce::Image& maskFor (int width, int height);

    /** The lettering rendered for the current size; stroking its outlines costs
        far more than drawing it, and a hover repaints it. */
    juce::Image mask;
    const juce::Drawable* maskSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavrenholmLogoButton)
};
