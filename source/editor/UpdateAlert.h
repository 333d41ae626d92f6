#pragma once

#include "editor/AlertButton.h"
#include "editor/CustomAlertWindow.h"
#include "generation/ServiceSettings.h"
#include "generation/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The update notice as the window shows it: what the alert's title, message,
    buttons and link filter are, and how a checker's result finds the window. */
struct UpdateAlert
{
    juce::String title;
    juce::String message;
    juce::Array<AlertButton> buttons;
    CustomAlertWindow::LinkFilter isClickable;

    /** "Update Available" with the notice, a "Download" button that runs
        onDownload (the window opens its own updates page, never an address from
        the reply) and "Snooze", which only closes the alert. The notice comes
        from the network, so only https links to the service's own host in it
        can be clicked. */
    static UpdateAlert forNotice (const juce::String& notice,
                                  const ServiceSettings& service,
                                  std::function<void()> onDownload);

    /** A handler for UpdateChecker::check that passes a notice with text to
        `show` while the window exists and does nothing once it is gone. */
    static UpdateChecker::ResultHandler deliverTo (juce::Component& window,
                                                   std::function<void (const juce::String& notice)> show);
};
