/*
 * Shows alerts over one parent component and decides when each of them is destroyed. A new alert
 * takes the old one off the parent and parks it in replacedAlerts, which the async update empties
 * later. Failed links, from openLink or from a click inside an alert, come back through
 * showLinkFailure as a further alert.
 */
#include "editor/AlertHost.h"

#include "editor/LinkLauncher.h"

AlertHost::AlertHost (juce::Component& parentComponent)
    : parent (parentComponent)
{
}

AlertHost::~AlertHost()
{
    cancelPendingUpdate();
}

void AlertHost::show (const juce::String& title,
                      const juce::String& message,
                      const juce::Array<AlertButton>& buttons,
                      const CustomAlertWindow::LinkFilter& isClickable)
{
    if (currentAlert != nullptr)
    {
        currentAlert->dismiss();
        replacedAlerts.push_back (std::move (currentAlert));
        triggerAsyncUpdate();
    }

    currentAlert = std::make_unique<CustomAlertWindow> (title, message, buttons, font, isClickable);
    currentAlert->onLinkNotOpened = [this] (const juce::String& address)
    { showLinkFailure (address); };
    parent.addAndMakeVisible (*currentAlert);
    layout();
    currentAlert->toFront (true);
}

bool AlertHost::openLink (const juce::String& address)
{
    if (LinkLauncher::open (address))
        return true;

    showLinkFailure (address);
    return false;
}

void AlertHost::layout()
{
    if (currentAlert != nullptr)
        currentAlert->setBounds (parent.getLocalBounds());
}

bool AlertHost::isShowing() const noexcept
{
    // A closed alert stays in currentAlert, so the pointer alone is not enough: only an alert
    // still attached to the parent is showing.
    return currentAlert != nullptr && currentAlert->getParentComponent() == &parent;
}

void AlertHost::handleAsyncUpdate()
{
    replacedAlerts.clear();
}

void AlertHost::showLinkFailure (const juce::String& address)
{
    // The address is shown for copying by hand, so it is no link here.
    show ("Web Link",
          "No web browser could be opened for this address:\n" + address,
          {},
          [] (const juce::String&)
          { return false; });
}
