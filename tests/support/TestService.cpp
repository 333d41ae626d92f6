/*
 * An accepting thread hands each connection to a thread of its own, which reads the request head,
 * records it, picks a reply and plays that out by its kind. Requests, replies and counters are
 * shared with the test under one mutex, and `changed` wakes a test waiting for requests or closed
 * connections. The socket polls also watch a wake pipe that stop() writes to and nobody reads, so
 * one byte is enough for all threads. Descriptors are closed only after the threads are joined.
 */
#include "support/TestService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace
{
void closeFd (int& fd)
{
    if (fd >= 0)
        ::close (fd);

    fd = -1;
}

// Gives 0 to 15, or -1 for anything but a hex digit; decodeComponent relies on the -1 to reject a
// malformed escape.
int hexValue (char c)
{
    // clang-format off
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // clang-format on
    return -1;
}

// Form decoding, as a web server would read the query: "+" is a space, "%XX" a byte.
juce::String decodeComponent (const std::string& text)
{
    std::string bytes;

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
        {
            bytes += ' ';
        }
        else if (text[i] == '%' && i + 2 < text.size() && hexValue (text[i + 1]) >= 0 && hexValue (text[i + 2]) >= 0)
        {
            // "%2B" gives 2 * 16 + 11 = 43, a real plus sign, which is not turned into a space. A
            // broken escape such as "%4" at the end or "%zz" fails the condition above and is kept
            // letter by letter.
            bytes += static_cast<char> (hexValue (text[i + 1]) * 16 + hexValue (text[i + 2]));
            // Skips the two digits; the loop's own step skips the percent sign.
            i += 2;
        }
        else
        {
            bytes += text[i];
        }
    }

    // Converted only once all bytes are gathered, since one UTF-8 character can span several
    // escapes, as in "%C3%A9".
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

std::vector<std::pair<juce::String, juce::String>> decodeQuery (const std::string& query)
{
    std::vector<std::pair<juce::String, juce::String>> parameters;

    // "a=1&b" gives a with "1", then b with an empty value. An empty piece between two ampersands
    // becomes a parameter with an empty name, but a single trailing ampersand adds nothing.
    for (size_t start = 0; start < query.size();)
    {
        auto end = query.find ('&', start);
        if (end == std::string::npos)
            end = query.size();

        const auto pair = query.substr (start, end - start);
        // Only the first "=" separates, so later ones belong to the value. Splitting comes before
        // decoding, so that an escaped "&" or "=" cannot break a value apart.
        const auto equals = pair.find ('=');

        if (equals == std::string::npos)
            parameters.emplace_back (decodeComponent (pair), juce::String());
        else
            parameters.emplace_back (decodeComponent (pair.substr (0, equals)), decodeComponent (pair.substr (equals + 1)));

        start = end + 1;
    }

    return parameters;
}

} // namespace

//==============================================================================
TestService::Reply TestService::Reply::text (const juce::String& body)
{
    return bytes (body.toStdString());
}

TestService::Reply TestService::Reply::bytes (std::string body)
{
    Reply reply;
    reply.body = std::move (body);
    return reply;
}

TestService::Reply TestService::Reply::withContentTypeBlock (const juce::String& body)
{
    return text ("Content-Type: text/plain\n\n\n" + body);
}

TestService::Reply TestService::Reply::silent()
{
    Reply reply;
    reply.kind = Kind::silent;
    return reply;
}

TestService::Reply TestService::Reply::cutShort (const juce::String& body, size_t announcedLength)
{
    auto reply = text (body);
    reply.kind = Kind::cutShort;
    // Announcing 100 for a body of 20 bytes leaves the client 80 bytes short when the connection
    // ends.
    reply.announcedLength = announcedLength;
    return reply;
}

TestService::Reply TestService::Reply::trickle (const juce::String& body, int byteIntervalMs)
{
    auto reply = text (body);
    reply.kind = Kind::trickle;
    reply.byteIntervalMs = byteIntervalMs;
    return reply;
}

TestService::Reply TestService::Reply::huge (size_t numBytes, bool announceLength)
{
    // A well-formed start, so that only the size can make the client refuse it.
    Reply reply;
    reply.announceLength = announceLength;
    reply.body = "OK;big;;1";

    while (reply.body.size() < numBytes)
        reply.body += ";0;1;36;100";

    // The loop adds whole notes of 11 bytes and may overshoot: for 25 bytes it goes 9, 20, 31, and
    // the cut here makes it exactly 25, usually in the middle of a note.
    reply.body.resize (numBytes);
    return reply;
}

TestService::Reply TestService::Reply::held (const juce::String& body)
{
    auto reply = text (body);
    reply.heldUntilReleased = true;
    return reply;
}

TestService::Reply TestService::Reply::withStatus (int newStatus) const
{
    auto reply = *this;
    reply.status = newStatus;
    return reply;
}

//==============================================================================
juce::StringArray TestService::Request::parameterNames() const
{
    juce::StringArray names;

    for (const auto& parameter : parameters)
        names.add (parameter.first);

    return names;
}

// A missing parameter and one with an empty value look the same here; countOf tells them apart.
juce::String TestService::Request::valueOf (const juce::String& name) const
{
    for (const auto& parameter : parameters)
        if (parameter.first == name)
            return parameter.second;

    return {};
}

int TestService::Request::countOf (const juce::String& name) const
{
    int count = 0;

    for (const auto& parameter : parameters)
        if (parameter.first == name)
            ++count;

    return count;
}

//==============================================================================
TestService::TestService (Start start)
{
    int pipeFds[2];

    if (::pipe2 (pipeFds, O_CLOEXEC) != 0)
        std::abort();

    wakeRead = pipeFds[0];
    wakeWrite = pipeFds[1];

    listenFd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname then writes the choice back into
    // `address`, from where it is read below.
    address.sin_port = 0;

    socklen_t length = sizeof (address);

    if (listenFd < 0
        || ::bind (listenFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::getsockname (listenFd, reinterpret_cast<sockaddr*> (&address), &length) != 0)
        std::abort();

    port = ntohs (address.sin_port);

    if (start == Start::listening)
        startListening();
}

void TestService::startListening()
{
    // Until now the port was bound but not listening, so connections were refused.
    if (acceptor.joinable() || ::listen (listenFd, 16) != 0)
        return;

    // A joinable acceptor marks the service as started, so a second startListening() does nothing.
    acceptor = std::thread ([this]
                            { acceptLoop(); });
}

TestService::~TestService()
{
    stop();
}

juce::String TestService::getBaseUrl() const
{
    return "http://127.0.0.1:" + juce::String (port);
}

void TestService::replyToAll (Reply reply)
{
    // Affects only requests that have yet to take their reply; a connection already being answered
    // works from its own copy.
    const std::lock_guard<std::mutex> guard (lock);
    defaultReply = std::move (reply);
}

void TestService::queueReply (Reply reply, const juce::String& path)
{
    const std::lock_guard<std::mutex> guard (lock);
    queuedReplies.push_back ({ path, std::move (reply) });
}

std::vector<TestService::Request> TestService::getRequests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return requests;
}

bool TestService::waitForRequests (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    // The count runs from the start of the service, not from this call. The condition is checked
    // under the lock before waiting, so requests that came earlier count and none is missed.
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&]
                             { return requests.size() >= count; });
}

bool TestService::waitForClosedByClient (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&]
                             { return closedByClient >= count; });
}

void TestService::releaseHeldReplies()
{
    const std::lock_guard<std::mutex> guard (lock);
    // Frees the requests recorded before this point. One that arrives later starts from the new
    // count and, if its reply is held, needs another release.
    ++releases;
}

size_t TestService::getNumClosedByClient() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return closedByClient;
}

void TestService::stop()
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        // Lets the destructor follow an explicit stop(): the joins and closes below are done only
        // once.
        if (stopping)
            return;

        stopping = true;
    }

    // The pipe stays readable from now on, so every poll below wakes and sees it.
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write (wakeWrite, &byte, 1);

    // The acceptor must be joined first. It alone adds to `connections`, which has no lock, so the
    // loop below may walk the vector only when that thread has ended.
    if (acceptor.joinable())
        acceptor.join();

    for (auto& connection : connections)
        connection.join();

    // Closed last, because the threads poll these descriptors until they end, and a closed number
    // could be reused for something else.
    closeFd (listenFd);
    closeFd (wakeRead);
    closeFd (wakeWrite);
}

//==============================================================================
void TestService::acceptLoop()
{
    for (;;)
    {
        pollfd fds[2] = { { listenFd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };

        // The wake pipe is checked before accepting, so a connection that arrives together with
        // the stop is not taken.
        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return;

        const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);

        if (fd >= 0)
            connections.emplace_back ([this, fd]
                                      { serve (fd); });
    }
}

void TestService::serve (int fd)
{
    std::string head;

    // A client that leaves before its head is complete is neither recorded nor given a queued
    // reply.
    if (readRequestHead (fd, head))
    {
        juce::String path;
        // The release count is read in the same locked step that makes the request visible. Read
        // later, it could already include a release from a test that had just seen the request,
        // and the hold would miss that release.
        const auto releasesSoFar = record (head, path);
        const auto reply = takeReply (path);

        if (reply.heldUntilReleased && ! holdUntilReleased (fd, releasesSoFar))
        {
            ::close (fd);
            return;
        }

        switch (reply.kind)
        {
            case Reply::Kind::complete:
                if (sendHead (fd, reply, reply.body.size()))
                    sendAll (fd, reply.body.data(), reply.body.size());
                break;

            case Reply::Kind::silent:
                holdUntilClosed (fd);
                break;

            case Reply::Kind::cutShort:
                if (sendHead (fd, reply, reply.announcedLength))
                    sendAll (fd, reply.body.data(), reply.body.size());
                break;

            case Reply::Kind::trickle:
                // The interval passes before each byte, the first included: 5 bytes at 100 ms take
                // about half a second. A stop makes pause() return false and ends the loop.
                if (sendHead (fd, reply, reply.body.size()))
                    for (size_t i = 0; i < reply.body.size() && pause (reply.byteIntervalMs); ++i)
                        if (! sendAll (fd, reply.body.data() + i, 1))
                            break;
                break;
        }
    }

    ::shutdown (fd, SHUT_WR);
    ::close (fd);
}

TestService::Reply TestService::takeReply (const juce::String& path)
{
    const std::lock_guard<std::mutex> guard (lock);

    // Takes the oldest entry that fits and leaves the others in place. With "/a" and then an entry
    // without a path queued, a request for "/b" takes the second, and the first still waits for
    // "/a".
    const auto queued = std::find_if (queuedReplies.begin(), queuedReplies.end(), [&path] (const QueuedReply& q)
                                      { return q.path.isEmpty() || q.path == path; });

    if (queued == queuedReplies.end())
        return defaultReply;

    auto reply = std::move (queued->reply);
    queuedReplies.erase (queued);
    return reply;
}

bool TestService::readRequestHead (int fd, std::string& head)
{
    char buffer[1024];

    // The head can arrive in pieces, so the search covers everything received so far; the blank
    // line may itself be split between two reads.
    while (head.find ("\r\n\r\n") == std::string::npos)
    {
        pollfd fds[2] = { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };

        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return false;

        const auto received = ::recv (fd, buffer, sizeof (buffer), 0);

        // 0 means the client closed its side, a negative value that the read failed.
        if (received <= 0)
            return false;

        head.append (buffer, static_cast<size_t> (received));
    }

    return true;
}

bool TestService::sendAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        pollfd fds[2] = { { fd, POLLOUT, 0 }, { wakeRead, POLLIN, 0 } };

        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return false;

        // MSG_NOSIGNAL turns writing to a connection the client has closed into an error result;
        // without it, SIGPIPE would by default end the whole test process.
        const auto sent = ::send (fd, data, size, MSG_NOSIGNAL);

        if (sent <= 0)
            return false;

        // send may take only part of the data, so the rest goes out in the next round.
        data += sent;
        size -= static_cast<size_t> (sent);
    }

    return true;
}

// The length is a parameter of its own, because a reply that is cut short announces a different
// number from its body's size.
bool TestService::sendHead (int fd, const Reply& reply, size_t contentLength)
{
    const auto length = reply.announceLength ? "Content-Length: " + std::to_string (contentLength) + "\r\n" : std::string();
    const auto statusLine = "HTTP/1.1 " + std::to_string (reply.status) + (reply.status == 200 ? " OK" : " Not OK") + "\r\n";
    const auto head = statusLine + "Content-Type: text/plain\r\n" + length + "Connection: close\r\n\r\n";
    return sendAll (fd, head.data(), head.size());
}

bool TestService::pause (int ms)
{
    pollfd wake { wakeRead, POLLIN, 0 };
    // poll returns 0 only when the time has run out, so this is a sleep that a stop interrupts
    // with false.
    return ::poll (&wake, 1, ms) == 0;
}

void TestService::holdUntilClosed (int fd)
{
    char buffer[256];

    for (;;)
    {
        pollfd fds[2] = { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };

        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return;

        // Whatever the client still sends is read and dropped; only a close or an error ends the
        // loop here.
        if (::recv (fd, buffer, sizeof (buffer), 0) <= 0)
            break;
    }

    // Reached only when the client ended the connection; a stop returns above and is not counted.
    noteClosedByClient();
}

// `ticket` is the release count from when the request was recorded. With ticket 0, the first
// release makes the count 1 and the reply goes out. False means that the client left, the service
// is stopping or poll failed, and then nothing is sent.
bool TestService::holdUntilReleased (int fd, int ticket)
{
    char buffer[256];

    for (;;)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);

            if (releases > ticket)
                return true;
        }

        pollfd fds[2] = { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };

        // A release changes a counter and makes no descriptor readable, so the poll gives up after
        // 10 ms to let the loop look at the counter again.
        if (::poll (fds, 2, 10) < 0 || (fds[1].revents & POLLIN) != 0)
            return false;

        // Reads only when poll reported something, because after a plain timeout recv would block
        // and the release would go unnoticed.
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && ::recv (fd, buffer, sizeof (buffer), 0) <= 0)
        {
            noteClosedByClient();
            return false;
        }
    }
}

void TestService::noteClosedByClient()
{
    const std::lock_guard<std::mutex> guard (lock);
    ++closedByClient;
    changed.notify_all();
}

// For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
// "/a?x=1", which split into the path "/a" and the query "x=1".
int TestService::record (const std::string& head, juce::String& path)
{
    Request request;
    const auto lineEnd = head.find ("\r\n");
    const auto line = head.substr (0, lineEnd);
    request.requestLine = juce::String (line);

    const auto targetStart = line.find (' ');
    const auto targetEnd = line.find (' ', targetStart + 1);
    const auto target = line.substr (targetStart + 1, targetEnd - targetStart - 1);
    const auto question = target.find ('?');

    // Without a question mark the position is npos, and substr then takes the whole target as the
    // path.
    request.path = juce::String (target.substr (0, question));

    if (question != std::string::npos)
    {
        const auto query = target.substr (question + 1);
        request.rawQuery = juce::String (query);
        request.parameters = decodeQuery (query);
    }

    path = request.path;
    // Taken only after the parsing, which works on local data, and kept through the return so that
    // the count belongs to the moment the request was added.
    const std::lock_guard<std::mutex> guard (lock);
    requests.push_back (std::move (request));
    changed.notify_all();
    return releases;
}
