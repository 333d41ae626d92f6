#pragma once

#include "model/Note.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <utility>
#include <vector>

class Editor;
class MidiUpdater;
class PowerButton;

/** Knows which of the window's controls make up a generation request: the option
    buttons (each named "key__value"), the feature switches and the hidden combo
    boxes, each with its request key. It points to controls that the window owns and
    fills in while it builds them; the window empties it before they go.

    It also follows the generation job for the window: GENERATE starts one and is
    out of use while it runs, and the window's timer hands the finished line to
    the window (followGeneration). The job itself belongs to the client, which
    outlives the window, so a window opened while a job runs shows it running and
    then its line.

    Feedback rates the line on screen only, and once: the line this window saw
    come from the service last, as long as it is shown unchanged.

    Message thread only.
*/
class RequestControls
{
public:
    /** What a request is made of, as the controls show it. */
    struct ControlState
    {
        /** The names ("key__value") of the option buttons that are on. */
        juce::StringArray toggledOptions;
        /** Each feature switch's request key, and whether it is on. */
        std::vector<std::pair<juce::String, bool>> features;
        /** Each hidden combo box's request key and selected id (0: none). */
        std::vector<std::pair<juce::String, int>> dropdowns;
        /** The current line's pattern id, and the id of the last line generated
            in this window; either may be empty. */
        juce::String lineId;
        juce::String lastPatternId;
    };

    RequestControls (MidiUpdater* updater, Editor* owner);

    void addOptionButton (juce::Button* button);
    void addDropdown (juce::ComboBox* comboBox, const juce::String& key);
    void addFeatureToggle (PowerButton* toggle, const juce::String& key);
    void clear();

    /** The request string for a state of the controls: key=value pairs in key
        order, every value escaped as a query parameter, so that an id from a
        reply or a project cannot add or change a parameter. */
    static juce::String requestFor (const ControlState& state);

    /** The controls as they are now. */
    ControlState readControls() const;
    juce::String buildRequest() const;

    /** The GENERATE button's click: starts a job unless one runs. */
    void generate();

    /** The editor timer's look at the job: GENERATE out of use while it runs, and
        the window refreshed once it has finished. */
    void followGeneration();

    /** After a job: the window's `currentPatternId` becomes the id of the line it
        wrote; a job that wrote no line leaves it. */
    void refreshFromProcessor();

    /** True while the line on screen is the one the service gave last in this
        window, has a pattern id and has not been rated yet. */
    bool canRateLineOnScreen() const;

    /** Like ("yes") or dislike (anything else) for the line on screen, sent in the
        background; nothing when canRateLineOnScreen says no. */
    void sendFeedback (const juce::String& answer);

    MidiUpdater* midiUpdater;
    Editor* editor;
    std::vector<juce::Button*> optionButtons;
    std::vector<std::pair<PowerButton*, juce::String>> featureToggles;
    std::vector<std::pair<juce::ComboBox*, juce::String>> dropdowns;

private:
    bool modelShows (const std::vector<Note>& line) const;

    int finishedJobsSeen = 0;
    /** The notes of the last line the service gave while this window was open. */
    std::optional<std::vector<Note>> generatedLine;
    bool lineRated = false;

    JUCE_DECLARE_NON_COPYABLE (RequestControls)
};
