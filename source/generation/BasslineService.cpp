/*
 * Fetches a generated pattern over HTTP and reads its semicolon-separated reply into a
 * GenerationResult. request blocks in download, turns each outcome into a result and hands a
 * complete body to parseReplyBytes, which checks the encoding before parseReply splits the fields.
 * requestLock guards the pointer to the running download and the cancel flag, which cancelRequests
 * uses from another thread. Feedback takes a separate path through its own sender, which
 * cancelRequests does not touch.
 */
#include "generation/BasslineService.h"

#include "model/TextDecoding.h"
#include "model/ValueReading.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
const char* const scriptPath = "/Scripts/tavren_qz4wwpa9_v2.py";
const char* const noConnectionText = "Could not connect to the bassline server.";
const char* const noReplyText = "The server did not reply.";
const char* const tooLongText = "The server's reply is too long.";
const char* const notTextText = "The server's reply is not text.";

constexpr int minBars = 1;
constexpr int maxBars = 8;

// Sets failed for an exchange that brought no usable reply: no connection, a cut-off body or an
// empty text.
GenerationResult failure (const juce::String& text)
{
    GenerationResult result;
    result.failed = true;
    result.errorMessage = text;
    return result;
}

// Leaves failed untouched, because a reply did arrive but was too long, not text or not OK.
GenerationResult errorReply (const juce::String& text)
{
    GenerationResult result;
    result.errorMessage = text;
    return result;
}

bool isUsable (const Note& note)
{
    // The finite checks matter for infinity, which would pass both comparisons.
    return std::isfinite (note.pos) && std::isfinite (note.len) && note.pos >= 0.0 && note.len > 0.0;
}

Note readNote (const juce::StringArray& fields, int first)
{
    Note note;
    note.pos = ValueReading::leadingDouble (fields[first]);
    note.len = ValueReading::leadingDouble (fields[first + 1]);
    note.number = ValueReading::leadingInteger (fields[first + 2]);
    // Keeps the low 8 bits instead of clamping: 300 becomes 44 and -1 becomes 255.
    note.velocity = static_cast<uint8_t> (static_cast<uint32_t> (ValueReading::leadingInteger (fields[first + 3])) & 0xffu);
    return note;
}

/** A gateway may put its own header block in front of the reply. */
juce::String withoutHeaderBlock (const juce::String& text)
{
    if (! text.startsWith ("Content-Type:"))
        return text;

    // A header block with no end gives an empty text, which parseReply reports as no reply.
    const auto end = text.indexOf ("\n\n\n");
    return end < 0 ? juce::String() : text.substring (end + 3);
}

GenerationResult readSuccess (const juce::StringArray& fields)
{
    GenerationResult result;
    result.ok = true;

    const int numFields = fields.size();
    // Field 0 is the OK that parseReply has checked. A reply that stops early keeps the result's
    // defaults for the fields it lacks.
    int next = 1;

    if (next < numFields)
        result.patternId = fields[next++];

    if (next < numFields)
        ++next; // a field the client has no use for

    if (next < numFields)
        result.bars = juce::jlimit (minBars, maxBars, ValueReading::leadingInteger (fields[next++]));

    // Four fields make a note: position, length, number, velocity. OK;a;b;2;0;0.5;36;100 has 8
    // fields and gives one note. An incomplete last group is ignored, and unusable notes do not
    // count towards the limit.
    for (; next + 4 <= numFields && result.notes.size() < BasslineService::maxReplyNotes; next += 4)
    {
        const auto note = readNote (fields, next);

        if (isUsable (note))
            result.notes.push_back (note);
    }

    return result;
}
} // namespace

BasslineService::BasslineService (ServiceSettings settingsToUse) : settings (std::move (settingsToUse)) {}

BasslineService::~BasslineService() = default;

juce::String BasslineService::scriptUrl() const
{
    return settings.baseUrl + scriptPath;
}

GenerationResult BasslineService::request (const juce::String& requestString)
{
    const auto reply = download (requestString);

    switch (reply.outcome)
    {
        case BoundedDownload::Outcome::complete:
            return parseReplyBytes (reply.body.getData(), reply.body.getSize());
        case BoundedDownload::Outcome::tooLarge:
            return errorReply (tooLongText);
        case BoundedDownload::Outcome::incomplete:
            return failure (noReplyText);
        case BoundedDownload::Outcome::unreachable:
            break;
    }

    return failure (noConnectionText);
}

BoundedDownload::Result BasslineService::download (const juce::String& requestString)
{
    BoundedDownload transfer (juce::URL (scriptUrl() + "?" + requestString),
                              settings.connectionTimeoutMs,
                              settings.stallTimeoutMs,
                              maxReplyBytes);
    {
        // Registering the transfer and testing the flag under one lock leaves no gap: an earlier
        // cancelRequests is seen in the flag, a later one finds the pointer.
        const std::lock_guard<std::mutex> guard (requestLock);
        activeDownload = &transfer;

        if (requestsCancelled)
            transfer.cancel();
    }

    // Runs without the lock, since cancelRequests needs it to stop a transfer that is blocking
    // here.
    auto reply = transfer.run();

    // The pointer must be cleared before transfer goes out of scope, or cancelRequests could reach
    // a destroyed object.
    const std::lock_guard<std::mutex> guard (requestLock);
    activeDownload = nullptr;
    return reply;
}

void BasslineService::cancelRequests()
{
    const std::lock_guard<std::mutex> guard (requestLock);
    // Nothing sets this back, so the service object makes no more generation requests afterwards.
    requestsCancelled = true;

    if (activeDownload != nullptr)
        activeDownload->cancel();
}

GenerationResult BasslineService::parseReply (const juce::String& replyText)
{
    // Trimming first lets the Content-Type test match even after leading blank lines.
    const auto trimmed = replyText.trim();

    if (trimmed.isEmpty())
        return failure (noConnectionText);

    const auto fields = juce::StringArray::fromTokens (withoutHeaderBlock (trimmed), ";", "");

    if (fields.isEmpty())
        return failure (noReplyText);

    // The match is exact, case included. The message shows the whole reply, one field to a line.
    if (fields[0] != "OK")
        return errorReply ("The server replied with an error:\n\n" + fields.joinIntoString ("\n"));

    return readSuccess (fields);
}

GenerationResult BasslineService::parseReplyBytes (const void* data, size_t size)
{
    // A byte-order mark is not part of the reply, as JUCE's own text reading has it.
    const auto* bytes = static_cast<const char*> (data);

    // The size test comes first, so a short or empty body is never read past its end.
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
    {
        bytes += 3;
        size -= 3;
    }

    const auto text = TextDecoding::fromUtf8 (bytes, size);
    return text.has_value() ? parseReply (*text) : errorReply (notTextText);
}

juce::String BasslineService::joinRequest (const std::map<juce::String, juce::String>& pairs)
{
    juce::StringArray joined;

    for (const auto& [key, value] : pairs)
        joined.add (key + "=" + juce::URL::addEscapeChars (value, true));

    return joined.joinIntoString ("&");
}

void BasslineService::sendFeedback (const juce::String& answer, const juce::String& patternId)
{
    if (patternId.isEmpty())
        return;

    // Anything but yes counts as negative, an empty answer included.
    const auto query = joinRequest ({ { "action", "feedback" },
                                      { "feedback", answer == "yes" ? "positive" : "negative" },
                                      { "pattern_id", patternId } });

    feedback.send (juce::URL (scriptUrl() + "?" + query), feedbackConnectionTimeoutMs, settings.stallTimeoutMs);
}
