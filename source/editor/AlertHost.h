#pragma once

#include "editor/CustomAlertWindow.h"
#include "editor/HouseTypeface.h"

#include <memory>
#include <vector>

/** Shows the editor's alerts on it, one at a time: the owner of its current
    CustomAlertWindow (the editor's `currentAlert`).

    A new alert replaces the shown one at once, whose actions then never run. The
    replaced window is destroyed later, from the message loop: the replacement may
    come from one of its own buttons, whose click is still being handled.

    The alerts are set in the house typeface (the editor's panel font).

    Message thread only. The parent must outlive the host. */
class AlertHost : private juce::AsyncUpdater
{
public:
    static constexpr float panelFontHeight = 12.72f;

    explicit AlertHost (juce::Component& parent);
    ~AlertHost() override;

    /** Lays a new alert over the parent's whole area, on top, with the keyboard
        focus. No buttons give one "OK" button. Links: what isClickable accepts,
        when given, else every address LinkLauncher opens. */
    void show (const juce::String& title,
               const juce::String& message,
               const juce::Array<AlertButton>& buttons = {},
               const CustomAlertWindow::LinkFilter& isClickable = {});

    /** Opens an address through LinkLauncher; when it cannot be opened, an alert
        says so. */
    bool openLink (const juce::String& address);

    /** Gives the current alert the parent's whole area; for the parent's resized. */
    void layout();

    /** The last alert shown, closed or not; null before the first. */
    CustomAlertWindow* getCurrentAlert() const noexcept { return currentAlert.get(); }
    /** True while an alert covers the parent. */
    bool isShowing() const noexcept;

private:
    void handleAsyncUpdate() override;
    void showLinkFailure (const juce::String& address);

    juce::Component& parent;
    juce::SharedResourcePointer<HouseTypeface> typeface;
    const juce::Font font = typeface->font (panelFontHeight);
    std::unique_ptr<CustomAlertWindow> currentAlert;
    std::vector<std::unique_ptr<CustomAlertWindow>> replacedAlerts;

    JUCE_DECLARE_NON_COPYABLE (AlertHost)
};
