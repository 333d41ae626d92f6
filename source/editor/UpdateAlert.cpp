/*
 * Builds the alert's content from a notice, and wraps the window's callback for a result that may
 * arrive late.
 */
#include "editor/UpdateAlert.h"

#include "editor/LinkLauncher.h"

#include <utility>

UpdateAlert UpdateAlert::forNotice (const juce::String& notice,
                                    const ServiceSettings& service,
                                    std::function<void()> onDownload)
{
    UpdateAlert alert;
    alert.title = "Update Available";
    alert.message = notice;
    alert.buttons.add ({ "Download", std::move (onDownload) });
    alert.buttons.add ({ "Snooze", {} });
    // The settings are captured by value, since the filter can outlive the caller's reference.
    alert.isClickable = [service] (const juce::String& address)
    { return LinkLauncher::isServiceLink (address, service); };
    return alert;
}

UpdateChecker::ResultHandler UpdateAlert::deliverTo (juce::Component& window,
                                                     std::function<void (const juce::String& notice)> show)
{
    // The SafePointer becomes null when the window is deleted, so it is tested before show, which
    // may use the window.
    return [target = juce::Component::SafePointer<juce::Component> (&window), show = std::move (show)] (const juce::String& notice)
    {
        if (target != nullptr && notice.isNotEmpty() && show != nullptr)
            show (notice);
    };
}
