#include "generation/UpdateChecker.h"

#include "model/TextDecoding.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace
{
const char* const scriptPath = "/Scripts/checkupdates.py";
constexpr int httpOk = 200;

bool isControlCharacter (juce::juce_wchar c)
{
    // C0 and C1 controls, DEL, and the byte-order mark some servers put in front.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfeff;
}

/** A "<" that opens a tag, a comment or a declaration. An HTML page answering
    with 200 is a captive portal's or a misconfigured server's, never a notice. */
bool containsMarkup (const juce::String& text)
{
    for (auto i = text.indexOfChar ('<'); i >= 0; i = text.indexOfChar (i + 1, '<'))
    {
        const auto next = text[i + 1];

        if (juce::CharacterFunctions::isLetter (next) || next == '/' || next == '!' || next == '?')
            return true;
    }

    return false;
}

/** Line breaks of every convention become line feeds and tabs spaces; every
    other control character goes. */
juce::String withoutControlCharacters (const juce::String& text)
{
    const auto unified = text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n').replaceCharacter ('\t', ' ');
    juce::String cleaned;
    cleaned.preallocateBytes (unified.getNumBytesAsUTF8());

    for (auto p = unified.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '\n' || ! isControlCharacter (*p))
            cleaned += *p;

    return cleaned;
}
} // namespace

//==============================================================================
/** The message thread's side: the subscribers and whether a check runs. Posted
    results reach it through weak pointers, so that one arriving after the checker
    has gone finds nothing. */
struct UpdateChecker::Registry
{
    struct Subscriber
    {
        int id = 0;
        int checkNumber = 0;
        ResultHandler handler;
    };

    std::vector<Subscriber> subscribers;
    int lastId = 0;
    int currentCheck = 0;
    bool inFlight = false;

    int add (ResultHandler handler)
    {
        subscribers.push_back ({ ++lastId, currentCheck, std::move (handler) });
        return lastId;
    }

    void remove (int id)
    {
        subscribers.erase (std::remove_if (subscribers.begin(), subscribers.end(), [id] (const Subscriber& s)
                                           { return s.id == id; }),
                           subscribers.end());
    }

    /** One subscriber at a time, each taken off the list before its handler runs:
        a handler may unsubscribe others, which then hear nothing, or start a new
        check, whose subscribers wait for its own result. */
    void deliver (int checkNumber, const juce::String& notice)
    {
        if (checkNumber == currentCheck)
            inFlight = false;

        for (;;)
        {
            const auto next = std::find_if (subscribers.begin(), subscribers.end(), [checkNumber] (const Subscriber& s)
                                            { return s.checkNumber == checkNumber; });

            if (next == subscribers.end())
                return;

            const auto handler = std::move (next->handler);
            subscribers.erase (next);

            if (handler != nullptr)
                handler (notice);
        }
    }
};

//==============================================================================
struct UpdateChecker::Job
{
    explicit Job (const ServiceSettings& service)
        : download (requestUrl (service), service.connectionTimeoutMs, service.stallTimeoutMs, maxReplyBytes)
    {
    }

    BoundedDownload download;
    std::thread thread;
};

//==============================================================================
UpdateChecker::UpdateChecker() : registry (std::make_shared<Registry>()) {}

UpdateChecker::~UpdateChecker()
{
    if (job != nullptr)
    {
        job->download.cancel();
        joinFinishedThread();
    }
}

UpdateChecker::Subscription UpdateChecker::check (const ServiceSettings& service, ResultHandler onResult)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! registry->inFlight)
        start (service);

    return { registry, registry->add (std::move (onResult)) };
}

void UpdateChecker::start (const ServiceSettings& service)
{
    // The previous check has posted its result, so its thread is ending or gone.
    joinFinishedThread();

    const auto checkNumber = ++registry->currentCheck;
    registry->inFlight = true;
    job = std::make_unique<Job> (service);

    try
    {
        job->thread = std::thread ([download = &job->download, target = std::weak_ptr<Registry> (registry), checkNumber]
                                   { post (target, checkNumber, noticeFrom (download->run())); });
    }
    catch (const std::system_error&)
    {
        // No thread, no check: the subscribers hear "no update" as usual, and the
        // next window to open tries again.
        job.reset();
        registry->inFlight = false;
        post (registry, checkNumber, {});
    }
}

void UpdateChecker::joinFinishedThread()
{
    if (job != nullptr && job->thread.joinable())
        job->thread.join();
}

void UpdateChecker::post (std::weak_ptr<Registry> target, int checkNumber, juce::String notice)
{
    juce::MessageManager::callAsync ([target = std::move (target), checkNumber, notice = std::move (notice)]
                                     {
                                         if (const auto reachable = target.lock())
                                             reachable->deliver (checkNumber, notice); });
}

juce::URL UpdateChecker::requestUrl (const ServiceSettings& service)
{
    return juce::URL (service.baseUrl + scriptPath).withParameter ("version", JucePlugin_VersionString);
}

juce::String UpdateChecker::noticeFrom (const BoundedDownload::Result& reply)
{
    if (reply.outcome != BoundedDownload::Outcome::complete || reply.statusCode != httpOk)
        return {};

    const auto text = TextDecoding::fromUtf8 (reply.body.getData(), reply.body.getSize());

    if (! text.has_value() || containsMarkup (*text))
        return {};

    return withoutControlCharacters (*text).trim();
}

//==============================================================================
UpdateChecker::Subscription::Subscription (std::weak_ptr<Registry> registryToUse, int subscriberId)
    : registry (std::move (registryToUse)),
      id (subscriberId)
{
}

UpdateChecker::Subscription::~Subscription() { reset(); }

UpdateChecker::Subscription::Subscription (Subscription&& other) noexcept
    : registry (std::move (other.registry)),
      id (std::exchange (other.id, 0))
{
    other.registry.reset();
}

UpdateChecker::Subscription& UpdateChecker::Subscription::operator= (Subscription&& other) noexcept
{
    if (this != &other)
    {
        reset();
        registry = std::move (other.registry);
        other.registry.reset();
        id = std::exchange (other.id, 0);
    }

    return *this;
}

void UpdateChecker::Subscription::reset()
{
    if (const auto reachable = registry.lock())
        reachable->remove (id);

    registry.reset();
}
