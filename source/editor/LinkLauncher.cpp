#include "editor/LinkLauncher.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct Origin
{
    juce::String scheme;
    juce::String host;
    juce::String port;
};

bool isUrlCharacter (juce::juce_wchar c)
{
    // RFC 3986's unreserved and reserved characters, less those that mean
    // something to a shell or that no link of ours needs.
    if (c >= 0x80)
        return false;

    return juce::CharacterFunctions::isLetterOrDigit (c) || juce::String ("-._~:/?#@!&*+,;=%").containsChar (c);
}

bool hasOnlyUrlCharacters (const juce::String& address)
{
    for (auto p = address.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isUrlCharacter (*p))
            return false;

    return true;
}

bool hasValidEscapes (const juce::String& address)
{
    for (int i = address.indexOfChar ('%'); i >= 0; i = address.indexOfChar (i + 1, '%'))
        if (juce::CharacterFunctions::getHexDigitValue (address[i + 1]) < 0
            || juce::CharacterFunctions::getHexDigitValue (address[i + 2]) < 0)
            return false;

    return true;
}

bool isHostName (const juce::String& host)
{
    return host.isNotEmpty()
           && host.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789.-")
           && ! host.startsWithChar ('.')
           && ! host.startsWithChar ('-');
}

bool isPort (const juce::String& port)
{
    return port.isNotEmpty() && port.length() <= 5 && port.containsOnly ("0123456789");
}

/** Scheme, host and port of an acceptable address; nothing for anything else. */
std::optional<Origin> originOf (const juce::String& address)
{
    if (address.isEmpty() || address.length() > LinkLauncher::maxAddressLength
        || ! hasOnlyUrlCharacters (address) || ! hasValidEscapes (address))
        return std::nullopt;

    const auto lower = address.toLowerCase();
    const auto scheme = lower.upToFirstOccurrenceOf ("://", false, false);

    if (scheme != "http" && scheme != "https")
        return std::nullopt;

    const auto rest = lower.substring (scheme.length() + 3);
    const auto end = rest.indexOfAnyOf ("/?#");
    const auto authority = end < 0 ? rest : rest.substring (0, end);
    const auto colon = authority.indexOfChar (':');

    Origin origin { scheme, authority.substring (0, colon < 0 ? authority.length() : colon), {} };

    if (colon >= 0)
        origin.port = authority.substring (colon + 1);

    if (! isHostName (origin.host) || (colon >= 0 && ! isPort (origin.port)))
        return std::nullopt;

    return origin;
}

std::optional<std::string> findOnPath (const char* name)
{
    const auto* path = std::getenv ("PATH");

    // Relative folders would make the host's working folder decide what runs.
    for (auto& folder : juce::StringArray::fromTokens (path != nullptr ? path : "/usr/bin:/bin", ":", ""))
    {
        if (! juce::File::isAbsolutePath (folder))
            continue;

        const auto candidate = juce::File (folder).getChildFile (name);

        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate.getFullPathName().toStdString();
    }

    return std::nullopt;
}

/** The highest descriptor number this process may hold, for closing them one by
    one where the system cannot close a range at once. */
int highestDescriptor() noexcept
{
    rlimit limit {};

    if (::getrlimit (RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 65535;

    return (int) std::min<rlim_t> (limit.rlim_cur, 1 << 20) - 1;
}

/** Closes every descriptor but the standard three: the browser may outlive the
    host, and must not keep its files, devices and sockets open meanwhile.
    Async-signal-safe. */
void closeInheritedDescriptors (int highest) noexcept
{
    if (::close_range (3, ~0u, 0) == 0)
        return;

    for (int descriptor = 3; descriptor <= highest; ++descriptor)
        ::close (descriptor);
}

/** Starts the program as a grandchild: the child in between ends at once and is
    reaped here, so the program (which may live as long as the browser it starts)
    belongs to the system, never becomes a zombie of the host, and needs no thread
    that waits for it. */
bool startDetached (const std::string& program, std::string argument)
{
    std::string name = "xdg-open";
    char* arguments[] = { name.data(), argument.data(), nullptr };
    const auto highest = highestDescriptor();

    const auto child = ::fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        // The host's other threads are gone in this copy of it: only
        // async-signal-safe calls from here on.
        const auto grandchild = ::fork();

        if (grandchild == 0)
        {
            closeInheritedDescriptors (highest);
            ::execv (program.c_str(), arguments);
            ::_exit (127);
        }

        ::_exit (grandchild > 0 ? 0 : 1);
    }

    int status = 0;

    while (::waitpid (child, &status, 0) < 0)
    {
        // A host that ignores SIGCHLD or reaps every child itself leaves nothing
        // to wait for; the child has run by then.
        if (errno != EINTR)
            return errno == ECHILD;
    }

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace

bool LinkLauncher::open (const juce::String& address)
{
    if (! isOpenable (address))
        return false;

    auto& launcher = currentLauncher();
    return launcher != nullptr && launcher (address);
}

bool LinkLauncher::isOpenable (const juce::String& address)
{
    return originOf (address).has_value();
}

bool LinkLauncher::isServiceLink (const juce::String& address, const ServiceSettings& service)
{
    const auto link = originOf (address);
    const auto own = originOf (service.baseUrl);

    return link && own && link->scheme == "https" && link->host == own->host && link->port == own->port;
}

bool LinkLauncher::launchWithXdgOpen (const juce::String& address)
{
    const auto program = findOnPath ("xdg-open");
    return program && startDetached (*program, address.toStdString());
}

LinkLauncher::Launcher& LinkLauncher::currentLauncher()
{
    static Launcher launcher = launchWithXdgOpen;
    return launcher;
}

LinkLauncher::ScopedReplacement::ScopedReplacement (Launcher replacement)
    : previous (std::exchange (currentLauncher(), std::move (replacement)))
{
}

LinkLauncher::ScopedReplacement::~ScopedReplacement()
{
    currentLauncher() = std::move (previous);
}
