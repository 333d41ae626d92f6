#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/** A small HTTP/1.1 server on 127.0.0.1 that stands in for the bassline service.

    It listens on a port the system picks, serves every connection on a thread of
    its own, records each request and answers it the way the test asked: in full,
    never, cut short, a byte at a time, or with far more than a client should take.
    Stopping (or destroying) it ends every connection at once, held ones included.
*/
class TestService
{
public:
    struct Reply
    {
        enum class Kind
        {
            complete, // status line, Content-Length, the whole body
            silent, // nothing at all; the connection is held open
            cutShort, // announces announcedLength, sends the body, then closes
            trickle // the whole body, one byte every byteIntervalMs
        };

        Kind kind = Kind::complete;
        std::string body;
        size_t announcedLength = 0;
        int byteIntervalMs = 0;
        /** Without a length the body ends where the connection does. */
        bool announceLength = true;
        int status = 200;
        /** Nothing is sent until releaseHeldReplies(); the connection is held meanwhile. */
        bool heldUntilReleased = false;

        Reply withStatus (int newStatus) const;

        static Reply text (const juce::String& body);
        static Reply bytes (std::string body);
        /** The body begins with a header block of its own, as some gateways send. */
        static Reply withContentTypeBlock (const juce::String& body);
        static Reply silent();
        static Reply cutShort (const juce::String& body, size_t announcedLength);
        static Reply trickle (const juce::String& body, int byteIntervalMs);
        static Reply huge (size_t numBytes, bool announceLength);
        /** A complete reply that waits for releaseHeldReplies(). */
        static Reply held (const juce::String& body);
    };

    struct Request
    {
        juce::String requestLine;
        juce::String path;
        juce::String rawQuery;
        /** Decoded names and values in the order they came. */
        std::vector<std::pair<juce::String, juce::String>> parameters;

        juce::StringArray parameterNames() const;
        /** The value of the first parameter with this name, or an empty text. */
        juce::String valueOf (const juce::String& name) const;
        int countOf (const juce::String& name) const;
    };

    enum class Start
    {
        listening,
        /** The port is taken but every connection is refused until startListening(). */
        refusing
    };

    explicit TestService (Start start = Start::listening);
    ~TestService();

    /** Takes connections from now on; for a service started refusing. */
    void startListening();

    int getPort() const noexcept { return port; }
    juce::String getBaseUrl() const;

    /** The answer to every request that has no queued reply of its own. */
    void replyToAll (Reply reply);
    /** The answer to the next request not yet answered, or only to the next one for
        `path` (a request's path without its query); queued replies go in order. */
    void queueReply (Reply reply, const juce::String& path = {});

    std::vector<Request> getRequests() const;

    /** Lets every reply held so far go out. */
    void releaseHeldReplies();

    /** These wait for something to happen, with a generous limit so that a broken
        client fails the test instead of hanging it. */
    bool waitForRequests (size_t count, int timeoutMs = 10000) const;
    bool waitForClosedByClient (size_t count, int timeoutMs = 10000) const;

    /** Connections the client closed while the server still held them. */
    size_t getNumClosedByClient() const;

    void stop();

private:
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    int port = 0;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    bool stopping = false;
    Reply defaultReply = Reply::text ("OK");
    struct QueuedReply
    {
        juce::String path;
        Reply reply;
    };

    std::deque<QueuedReply> queuedReplies;
    std::vector<Request> requests;
    size_t closedByClient = 0;
    int releases = 0;

    std::thread acceptor;
    std::vector<std::thread> connections;

    void acceptLoop();
    void serve (int fd);
    Reply takeReply (const juce::String& path);
    bool readRequestHead (int fd, std::string& head);
    bool sendHead (int fd, const Reply& reply, size_t contentLength);
    bool sendAll (int fd, const char* data, size_t size);
    bool pause (int ms);
    void holdUntilClosed (int fd);
    bool holdUntilReleased (int fd, int ticket);
    void noteClosedByClient();
    /** Returns the number of releases so far: a hold ends at the next one. */
    int record (const std::string& head, juce::String& path);

    JUCE_DECLARE_NON_COPYABLE (TestService)
};
