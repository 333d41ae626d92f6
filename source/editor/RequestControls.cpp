/*
 * Turns the state of the window's controls into a request string, starts a generation job with it
 * and brings the result back to the window. The path out is readControls, requestFor, then
 * startGeneration; the path back is followGeneration, which compares the count of finished jobs
 * with the last one seen and calls refreshFromProcessor when it moved. That refresh also stores
 * the notes of a line that may be rated, and canRateLineOnScreen later checks them against the
 * model.
 */
#include "editor/RequestControls.h"

#include "editor/Editor.h"
#include "editor/widgets/PowerButton.h"
#include "generation/BasslineService.h"
#include "generation/MidiUpdater.h"
#include "model/MelodyModel.h"

#include <algorithm>
#include <map>

namespace
{
const juce::String scaleKey { "scale" };

// Id 1 gives "maj" and 3 gives "phr"; every other id, including 0 for no selection, gives "min".
juce::String scaleText (int selectedId)
{
    switch (selectedId)
    {
        case 1:
            return "maj";
        case 3:
            return "phr";
        default:
            return "min";
    }
}

bool sameNote (const Note& a, const Note& b) noexcept
{
    return a.pos == b.pos && a.len == b.len && a.number == b.number && a.velocity == b.velocity;
}
} // namespace

// Starting from the current count means jobs finished before this object existed cause no refresh.
// The updater must not be null, as it is read here.
RequestControls::RequestControls (MidiUpdater* updater, Editor* owner)
    : midiUpdater (updater),
      editor (owner),
      finishedJobsSeen (updater->getNumFinishedJobs())
{
}

void RequestControls::addOptionButton (juce::Button* button)
{
    optionButtons.push_back (button);
}

void RequestControls::addDropdown (juce::ComboBox* comboBox, const juce::String& key)
{
    dropdowns.emplace_back (comboBox, key);
}

void RequestControls::addFeatureToggle (PowerButton* toggle, const juce::String& key)
{
    featureToggles.emplace_back (toggle, key);
}

// Drops the pointers only; the controls themselves are not deleted.
void RequestControls::clear()
{
    optionButtons.clear();
    featureToggles.clear();
    dropdowns.clear();
}

//==============================================================================
juce::String RequestControls::requestFor (const ControlState& state)
{
    // The map keeps the keys sorted and unique. Plain assignments below replace an earlier value,
    // so a feature switch wins over an option button with the same key, while emplace adds its
    // default only if the key is absent.
    std::map<juce::String, juce::String> pairs { { "version", "1.5W" } };

    for (const auto& name : state.toggledOptions)
    {
        const auto separator = name.indexOf ("__");

        // A name without "__", or starting with it, is ignored. "create_similar__Yes" splits at 14
        // into the key "create_similar" and the value "yes".
        if (separator > 0)
            pairs[name.substring (0, separator).toLowerCase()] = name.substring (separator + 2).toLowerCase();
    }

    for (const auto& [key, on] : state.features)
        pairs[key] = on ? "yes" : "no";

    // Only the scale box reaches the request; other dropdowns are read but add nothing.
    for (const auto& [key, selectedId] : state.dropdowns)
        if (key == scaleKey)
            pairs[scaleKey] = scaleText (selectedId);

    // The service reads this one too; no control supplies it.
    pairs.emplace ("just_for_me", "no");

    // Looked up after options and features are in, as either may set it. The current line's id is
    // preferred, with the last generated one used when that is empty.
    const auto similar = pairs.find ("create_similar");

    if (similar != pairs.end() && similar->second == "yes")
    {
        const auto previous = state.lineId.isNotEmpty() ? state.lineId : state.lastPatternId;

        if (previous.isNotEmpty())
            pairs["previous-id"] = previous;
    }

    pairs["pattern_id"] = "Test";
    return BasslineService::joinRequest (pairs);
}

RequestControls::ControlState RequestControls::readControls() const
{
    ControlState state;

    for (const auto* button : optionButtons)
        if (button->getToggleState())
            state.toggledOptions.add (button->getName());

    for (const auto& [toggle, key] : featureToggles)
        state.features.emplace_back (key, toggle->on);

    for (const auto& [comboBox, key] : dropdowns)
        state.dropdowns.emplace_back (key, comboBox->getSelectedId());

    state.lineId = editor->melodyModel->getId();
    state.lastPatternId = editor->currentPatternId;
    return state;
}

juce::String RequestControls::buildRequest() const
{
    return requestFor (readControls());
}

//==============================================================================
void RequestControls::generate()
{
    // One job at a time; the button is out of use meanwhile, and a click that
    // still arrives changes nothing.
    if (midiUpdater->busy.load())
        return;

    // When the start is refused, the button stays as it was.
    const auto started = midiUpdater->startGeneration (buildRequest());

    if (started)
        editor->generateButton->setEnabled (false);

    // The click took an undo snapshot and, while the job runs, the line has no name.
    editor->updateLibraryButtonText();
    editor->updateUndoRedoButtons();
}

void RequestControls::followGeneration()
{
    editor->generateButton->setEnabled (! midiUpdater->busy.load());

    // Comparing counts rather than the busy flag also catches a job that began and ended between
    // two calls. Several finished jobs lead to one refresh.
    const auto finished = midiUpdater->getNumFinishedJobs();

    if (finished == finishedJobsSeen)
        return;

    finishedJobsSeen = finished;
    refreshFromProcessor();

    editor->melodyView->fitPitchRange();
    editor->updateFeedbackButtons();
    editor->updateOfflineLook();
    editor->updateLibraryButtonText();
    editor->updateUndoRedoButtons();
}

// On an error it returns before changing anything, so the previous pattern id, stored notes and
// rated flag all stay. Otherwise a new line starts unrated, and in offline mode the stored notes
// are emptied, which makes canRateLineOnScreen false.
void RequestControls::refreshFromProcessor()
{
    auto& model = *editor->melodyModel;

    // A job that wrote no line left its error text in the line's place.
    if (model.errorMessage.isNotEmpty())
        return;

    editor->currentPatternId = model.getId();
    lineRated = false;

    // The offline generator's ids mean nothing to the service: its lines are not rated.
    if (midiUpdater->offlineMode.load())
        generatedLine.reset();
    else
        generatedLine.emplace (model.notes.begin(), model.notes.begin() + model.numNotes);
}

//==============================================================================
bool RequestControls::modelShows (const std::vector<Note>& line) const
{
    const auto& model = *editor->melodyModel;
    // Compares number, order and exact values of the notes, so changing one velocity makes this
    // false and restoring it makes it true again.
    return std::equal (line.begin(), line.end(), model.notes.begin(), model.notes.begin() + model.numNotes, sameNote);
}

bool RequestControls::canRateLineOnScreen() const
{
    // After an undo or a recall the model still holds the last pattern's id, or
    // none; only the line itself tells which one is shown.
    const auto& id = editor->currentPatternId;
    // The order matters: has_value must be tested before the stored line is dereferenced at the
    // end.
    return ! lineRated && generatedLine.has_value() && id.isNotEmpty()
           && editor->melodyModel->getId() == id && modelShows (*generatedLine);
}

void RequestControls::sendFeedback (const juce::String& answer)
{
    if (! canRateLineOnScreen())
        return;

    // Set before sending, so a second click stops at the check above until refreshFromProcessor
    // takes in a new line.
    lineRated = true;
    midiUpdater->service.sendFeedback (answer, editor->currentPatternId);
}
