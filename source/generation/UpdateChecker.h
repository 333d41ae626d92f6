#pragma once

#include "generation/BoundedDownload.h"
#include "generation/ServiceSettings.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

/** Asks the update endpoint whether a newer release exists, on behalf of every
    plug-in instance in the process.

    Instances hold it through a juce::SharedResourcePointer, so a check belongs to
    no window and closing one never waits for the network. At most one check is in
    flight: whoever asks while it runs joins it and hears its result. A result goes
    to those who asked before it arrived and is not kept: the next request after
    it starts a check of its own.

    The endpoint answers in plain text, empty when no update exists. Only a whole
    200 reply of valid UTF-8 without markup counts; its control characters are
    dropped, so that nothing but readable lines reaches the window.

    When the last holder goes, the destructor cancels the transfer and joins the
    thread: no code of the plug-in runs once the host may unload its module.

    check(), the handlers and Subscription belong to the message thread.
*/
class UpdateChecker
{
private:
    struct Registry;

public:
    /** A longer reply is no notice. */
    static constexpr size_t maxReplyBytes = 8 * 1024;

    /** Told, on the message thread, the notice text when the check ends: empty when
        there is no update or no usable answer. */
    using ResultHandler = std::function<void (const juce::String& notice)>;

    /** Keeps a handler subscribed while it lives. A handler runs at most once;
        destroying or replacing the subscription before then unsubscribes it. It
        may outlive the checker. */
    class Subscription
    {
    public:
        Subscription() = default;
        ~Subscription();
        Subscription (Subscription&& other) noexcept;
        Subscription& operator= (Subscription&& other) noexcept;

        void reset();

    private:
        friend class UpdateChecker;
        Subscription (std::weak_ptr<Registry> registryToUse, int subscriberId);

        std::weak_ptr<Registry> registry;
        int id = 0;
    };

    UpdateChecker();
    ~UpdateChecker();

    /** Subscribes the handler to the check in flight, or starts one with these
        settings' address and time limits. Message thread. */
    [[nodiscard]] Subscription check (const ServiceSettings& service, ResultHandler onResult);

    /** The service host's update script, asked with the plug-in's version. */
    static juce::URL requestUrl (const ServiceSettings& service);

    /** The notice a reply carries: its trimmed, cleaned text, or empty. */
    static juce::String noticeFrom (const BoundedDownload::Result& reply);

private:
    struct Job;

    std::shared_ptr<Registry> registry;
    std::unique_ptr<Job> job;

    void start (const ServiceSettings& service);
    void joinFinishedThread();
    static void post (std::weak_ptr<Registry> registry, int checkNumber, juce::String notice);

    JUCE_DECLARE_NON_COPYABLE (UpdateChecker)
};
