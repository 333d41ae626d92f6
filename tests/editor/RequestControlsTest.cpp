// The request a Generate click sends, as a function of what the controls show.

#include "EditorFixture.h"

#include "editor/RequestControls.h"
#include "support/GenerateRequests.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using State = RequestControls::ControlState;

// These keys name the switches in the control state and, followed by =no or =yes, the parameters
// of the request. The loop at the end of the first test makes a case from most of them, so a new
// key here is tested without further code.
const char* const featureKeys[] = { "lock_root_note_at_start", "humanization", "bends", "create_similar", "create_experimental", "generate_just_for_me" };

/** The controls of a fresh window: Riff, 1 bar, position and complexity Any, every
    switch off, G Minor. */
State defaultState()
{
    State state;
    state.toggledOptions = { "algorithm__riff", "bars__1", "position__any", "complexity__any" };

    for (const auto* key : featureKeys)
        state.features.emplace_back (key, false);

    // Each dropdown holds the id of its selected item, where 0 means that nothing is selected. The
    // cases below reach them by position: index 0 is the key, index 1 the scale.
    state.dropdowns = { { "note", 8 }, { "scale", 2 } };
    return state;
}

// A key that is not in the state changes nothing and gives no error, so a misspelt one shows up
// only as a request that differs from the expected one.
void setFeature (State& state, const juce::String& key, bool on)
{
    for (auto& feature : state.features)
        if (feature.first == key)
            feature.second = on;
}

// Requests are compared as whole text, so order counts as well as content. The replacement acts on
// each occurrence of the text, and removing a parameter takes its & along.
juce::String defaultWith (const juce::String& from, const juce::String& to)
{
    return defaultGenerateRequest().replace (from, to);
}

// The id goes in just before the scale, already escaped by the caller, because this puts it into
// the text as it is.
juce::String similarWith (const juce::String& previousId)
{
    return defaultWith ("create_similar=no", "create_similar=yes").replace ("&scale=", "&previous-id=" + previousId + "&scale=");
}

struct Case
{
    const char* what;
    std::function<void (State&)> change;
    juce::String expected;
};
} // namespace

// Each case changes a fresh default state. An unusable scale id (0 or 9) falls back to the default
// scale, the line's id wins over the last pattern's, and with no id at all the previous-id
// parameter is left out rather than sent empty.
TEST (RequestControls, EachStateOfTheControlsGivesItsRequest)
{
    std::vector<Case> cases {
        { "default", [] (State&) {}, defaultGenerateRequest() },
        { "Flat, 8 bars, Offbeat, High", [] (State& s)
          { s.toggledOptions = { "algorithm__flat", "bars__8", "position__offbeat", "complexity__high" }; },
          defaultGenerateRequest (8).replace ("riff", "flat").replace ("position=any", "position=offbeat").replace ("complexity=any", "complexity=high") },
        { "names in capitals", [] (State& s)
          { s.toggledOptions = { "Algorithm__Riff", "BARS__1", "position__ANY", "complexity__any" }; },
          defaultGenerateRequest() },
        { "no algorithm on", [] (State& s)
          { s.toggledOptions.removeString ("algorithm__riff"); },
          defaultWith ("algorithm=riff&", "") },
        { "no bars on", [] (State& s)
          { s.toggledOptions.removeString ("bars__1"); },
          defaultWith ("bars=1&", "") },
        { "Major", [] (State& s)
          { s.dropdowns[1].second = 1; },
          defaultGenerateRequest (1, "maj") },
        { "PhrD", [] (State& s)
          { s.dropdowns[1].second = 3; },
          defaultGenerateRequest (1, "phr") },
        { "no scale selected", [] (State& s)
          { s.dropdowns[1].second = 0; },
          defaultGenerateRequest() },
        { "a scale id beyond the menu", [] (State& s)
          { s.dropdowns[1].second = 9; },
          defaultGenerateRequest() },
        { "the key, which the service never hears", [] (State& s)
          { s.dropdowns[0].second = 1; },
          defaultGenerateRequest() },
        { "just for me on: only its own key says yes", [] (State& s)
          { setFeature (s, "generate_just_for_me", true); },
          defaultWith ("generate_just_for_me=no", "generate_just_for_me=yes") },
        { "similar, from the line's id", [] (State& s)
          {
              setFeature (s, "create_similar", true);
              s.lineId = "abc";
              s.lastPatternId = "older";
          },
          similarWith ("abc") },
        { "similar, from the last pattern", [] (State& s)
          {
              setFeature (s, "create_similar", true);
              s.lastPatternId = "older";
          },
          similarWith ("older") },
        { "similar, no id anywhere", [] (State& s)
          { setFeature (s, "create_similar", true); },
          defaultWith ("create_similar=no", "create_similar=yes") },
        { "ids without similar", [] (State& s)
          {
              s.lineId = "abc";
              s.lastPatternId = "older";
          },
          defaultGenerateRequest() },
    };

    for (const auto* key : featureKeys)
    {
        // These two have cases of their own above.
        if (juce::String (key) == "generate_just_for_me" || juce::String (key) == "create_similar")
            continue;

        // The key is captured by value, since the lambda runs after this loop has ended; the
        // pointer stays good because it points to a string literal.
        cases.push_back ({ key, [key] (State& s)
                           { setFeature (s, key, true); },
                           defaultWith (juce::String (key) + "=no", juce::String (key) + "=yes") });
    }

    for (const auto& c : cases)
    {
        auto state = defaultState();
        c.change (state);
        EXPECT_EQ (RequestControls::requestFor (state), c.expected) << c.what;
    }
}

// Unescaped, abc&bars=8 would split into an id of abc and a second bars parameter. The percent
// sign needs escaping too: %26 sent as it is would be read back as &, and a bare plus as a space.
TEST (RequestControls, AnIdFromAReplyOrAProjectCannotAddOrChangeAParameter)
{
    // clang-format off
    const std::pair<juce::String, juce::String> hostile[] = {
        { "abc&bars=8",          "abc%26bars%3D8" },
        { "x=y",                 "x%3Dy" },
        { "a b",                 "a%20b" },
        { "%26",                 "%2526" },
        { "a#top",               "a%23top" },
        { "a+b",                 "a%2Bb" },
        { "(x)",                 "(x)" },
        { juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9"), "%C3%A9t%C3%A9" },
    };
    // clang-format on

    for (const auto& [id, escaped] : hostile)
    {
        auto state = defaultState();
        setFeature (state, "create_similar", true);
        state.lineId = id;

        const auto request = RequestControls::requestFor (state);
        EXPECT_EQ (request, similarWith (escaped)) << id;

        // Read back as the service reads a query, the id is one value among the same keys.
        const juce::URL parsed ("http://127.0.0.1/?" + request);
        // One previous-id among the 15 names: an id that split at an & would raise the count.
        EXPECT_EQ (parsed.getParameterNames().size(), 15) << id;
        EXPECT_EQ (parsed.getParameterValues()[parsed.getParameterNames().indexOf ("previous-id")], id);
        EXPECT_EQ (parsed.getParameterValues()[parsed.getParameterNames().indexOf ("bars")], "1") << id;
    }
}

// Ties the hand-written default state above to the real controls: both have to give the same
// request.
TEST (RequestControls, AFreshWindowsControlsGiveTheDefaultRequest)
{
    ombrelune_test::EditorFixture fixture;
    auto& editor = fixture.open();

    EXPECT_EQ (editor.requestControls.optionButtons.size(), 12u);
    EXPECT_EQ (editor.requestControls.featureToggles.size(), 6u);
    EXPECT_EQ (editor.requestControls.buildRequest(), defaultGenerateRequest());

    fixture.close();
}
