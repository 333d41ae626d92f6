/*
 * Builds the plug-in's window and connects its controls to the processor's stored settings and the
 * melody model. An option click writes its setting through changeSetting, and
 * syncControlsFromState then redraws the controls from the stored values, so the buttons show what
 * is stored. Key, mode and octave also go to the model; after undo or redo,
 * followModelAfterHistoryStep copies them back into the settings. Library changes are saved
 * through the processor's hook, after which the views are rebuilt. A timer follows the generation
 * and keeps the heart and the rating buttons current.
 */
#include "editor/Editor.h"

#include "editor/AboutText.h"
#include "editor/EditorMenus.h"
#include "editor/LibraryNames.h"
#include "editor/LibraryNotices.h"
#include "editor/UpdateAlert.h"
#include "editor/WebLinks.h"
#include "editor/widgets/WidgetAssets.h"
#include "model/Melody.h"
#include "model/MelodyModel.h"
#include "model/ValueReading.h"
#include "processor/Processor.h"
#include "processor/PropertyNames.h"

#include <BinaryData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace
{
constexpr float fontHeight = 12.72f;
// Used for the labels when the house typeface has no typeface to give. The panel font keeps the
// regular height in both cases.
constexpr float fallbackLabelHeight = 11.2f;

const juce::Colour iconNormal { 0xffa5a5a5 };
const juce::Colour iconHover { 0xffd3d3d3 };
const juce::Colour iconPressed { 0xffffffff };
const juce::Colour heartOff { 0xff6d6d6d };
const juce::Colour heartOn { 0xffff4040 };
const juce::Colour panel { 0xff262626 };
const juce::Colour offlineRed { 0xffff4040 };
const juce::Colour wordmarkGrey { 0xff808080 };

// Ties a switch on screen to the setting it toggles and the key it has in a request. The property
// is held by reference, so it must name an object that lives as long as the static table.
struct FeatureRow
{
    const char* caption;
    const juce::Identifier& property;
    const char* requestKey;
};

const std::array<FeatureRow, 6>& featureRows()
{
    // The order is the order on screen. showFeatureStates pairs these rows with the switches and
    // labels by index, so createFeatureRows has to add one of each per row.
    static const std::array<FeatureRow, 6> rows { {
        { "LOCK ROOT NOTE AT START", PropertyNames::lockRoot, "lock_root_note_at_start" },
        { "HUMANIZATION", PropertyNames::humanization, "humanization" },
        { "BENDS", PropertyNames::bends, "bends" },
        { "CREATE SIMILAR", PropertyNames::createSimilar, "create_similar" },
        { "CREATE EXPERIMENTAL", PropertyNames::createExperimental, "create_experimental" },
        { "GENERATE JUST FOR ME", PropertyNames::justForMe, "generate_just_for_me" },
    } };
    return rows;
}

/** The settings an option button shares with the rest of its group; its name
    carries its request key and value. */
template <typename Button>
Button& configureOption (Button& button, const juce::String& group, int radioGroup)
{
    button.clickTogglesState = true;
    button.radioGroup = radioGroup;
    // For example "Onbeat" in the group "position" is named "position__onbeat", and "4" in "bars"
    // is named "bars__4".
    button.setName (group + "__" + button.text.toLowerCase());
    button.setTooltip ({});
    return button;
}

template <typename Group>
void setGroupActive (Group& group, bool active)
{
    for (auto& button : group)
        button->setActive (active);
}

/** Turns on exactly the buttons of the group whose text names the value. */
template <typename Group, typename Matches>
void showChoice (Group& group, Matches&& matches)
{
    // Each button is set on or off without a notification, because showing a stored value is not a
    // click. A value that no text matches turns the whole group off.
    for (auto& button : group)
        button->setToggle (matches (button->text), juce::dontSendNotification);
}
} // namespace

const juce::StringArray Editor::keyNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const juce::StringArray Editor::modeTexts { "Major", "Minor", "PhrD" };

juce::String Editor::octaveText (int octave)
{
    // Only positive octaves get a sign: 2 gives "+2", 0 gives "0" and -1 gives "-1".
    return octave < 1 ? juce::String (octave) : "+" + juce::String (octave);
}

int Editor::modelKeyFor (int keyId) noexcept
{
    // Menu ids count from 1 and model keys from 0: id 1 (C) gives 0 and id 12 (B) gives 11. Any
    // other id, such as 0 or 13, gives 7, which is G.
    return keyId >= 1 && keyId <= 12 ? keyId - 1 : 7;
}

juce::AudioProcessorEditor* createOmbreluneEditor (Processor& owner)
{
    // The window borrows the processor's own model and updater, so the processor has to outlive
    // it.
    return new Editor (owner, &owner.melodyModel, &owner.midiUpdater);
}

//==============================================================================
Editor::Editor (Processor& owner, MelodyModel* model, MidiUpdater* updater)
    : juce::AudioProcessorEditor (owner),
      savedMelodies (&owner.savedMelodies),
      pluginProcessor (&owner),
      melodyModel (model),
      midiUpdater (updater),
      labelFont (houseTypeface->font (houseTypeface->getTypeface() != nullptr ? fontHeight : fallbackLabelHeight)),
      panelFont (juce::approximatelyEqual (labelFont.getHeight(), fontHeight) ? labelFont : labelFont.withHeight (fontHeight)),
      requestControls (updater, this)
{
    backgroundImage = WidgetAssets::image (BinaryData::background_png, BinaryData::background_pngSize);
    wordmarkDrawable = WidgetAssets::shape (BinaryData::wordmark_ombrelune_svg, BinaryData::wordmark_ombrelune_svgSize);

    if (wordmarkDrawable != nullptr)
        wordmarkDrawable->replaceColour (juce::Colours::black, wordmarkGrey);

    editorLookAndFeel = std::make_unique<EditorLNF> (panelFont);
    setLookAndFeel (editorLookAndFeel.get());

    createChildren (model);

    // The VST3 wrapper does not pass on the plug-in's wish for keys: without this,
    // Escape never reaches the window.
    setWantsKeyboardFocus (true);
    // Calls resized at once, which reaches into the controls, so createChildren has to come first.
    // The library overlay does not exist yet; the explicit resized call further down gives it its
    // bounds.
    setSize (windowWidth, windowHeight);
    setResizable (false, false);

    // Also loads selectedKey, selectedMode and selectedOctave from the stored settings, so it must
    // run before applyKey, which would otherwise send the model a key that was not the stored one.
    syncControlsFromState();
    updateLibraryButtonText();

    libraryOverlay = std::make_unique<SavedMelodiesOverlay> (*this, panelFont);
    addChildComponent (*libraryOverlay);

    // The stored key, by the same rule as a choice from the key menu: a restored key
    // outside 1..12 must not reach the model as -1 or 12.
    applyKey();

    installHooks();
    resized();
    noticeUnreadableLibrary();
    startTimer (16);

    // The check starts from the message loop once the constructor has returned, so the window is
    // complete by then. The SafePointer turns null if the window is closed in between.
    juce::MessageManager::callAsync ([window = juce::Component::SafePointer<Editor> (this)]
                                     {
                                         if (window != nullptr)
                                             window->startUpdateCheck(); });
}

Editor::~Editor()
{
    // The timer stops first, so no tick reaches controls that are going away. The look-and-feel is
    // detached because components only point to it. requestControls was given raw pointers to the
    // buttons and combo boxes and drops them while those still exist.
    stopTimer();
    juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
    removeHooks();
    requestControls.clear();
}

void Editor::installHooks()
{
    // These callbacks are stored in the processor, which lives longer than the window, so they
    // hold a SafePointer and not a bare this. Once the window is gone, the library hook answers
    // with a default result and the restore hook does nothing.
    pluginProcessor->libraryChangedCallback = [window = juce::Component::SafePointer<Editor> (this)]() -> LibrarySaveResult
    {
        if (window == nullptr)
            return {};

        return window->saveLibraryOnChange();
    };

    pluginProcessor->onStateRestored = [window = juce::Component::SafePointer<Editor> (this)]
    {
        if (window != nullptr)
            window->refreshAfterRestore();
    };
}

void Editor::removeHooks()
{
    pluginProcessor->libraryChangedCallback = nullptr;
    pluginProcessor->onStateRestored = nullptr;
}

//==============================================================================
void Editor::createChildren (MelodyModel* model)
{
    createTopBar();
    createViewAndBand (model);
    createOptionGroups();
    createGenerateGroup (model);
    createFeatureRows();
}

std::unique_ptr<SimpleSvgButton> Editor::makeIconButton (const char* svgData, int svgSize)
{
    auto button = std::make_unique<SimpleSvgButton> (svgData, (size_t) svgSize);
    button->setColours (iconNormal, iconHover, iconPressed);
    return button;
}

std::unique_ptr<FeatureLabel> Editor::makeSectionLabel (const juce::String& text)
{
    auto label = std::make_unique<FeatureLabel> (text, labelFont, juce::Justification::centredLeft);
    label->setActive (false);
    return label;
}

std::unique_ptr<juce::ComboBox> Editor::makeHiddenComboBox (const juce::StringArray& items, int selectedId)
{
    auto comboBox = std::make_unique<juce::ComboBox>();

    // Ids start at 1 because a juce::ComboBox uses 0 for "nothing selected". They are thereby the
    // same numbers as selectedKey and selectedMode.
    for (int i = 0; i < items.size(); ++i)
        comboBox->addItem (items[i], i + 1);

    comboBox->setSelectedId (selectedId, juce::sendNotificationAsync);
    return comboBox;
}

void Editor::createTopBar()
{
    // Made first, added only above the menu and music buttons.
    heartButton = std::make_unique<ToggleSvgIconButton> (BinaryData::icon_heart_svg, (size_t) BinaryData::icon_heart_svgSize);

    // Children are painted in the order they are added, so the background and the three rectangles
    // have to go in before the controls that lie on them.
    backgroundComponent = std::make_unique<BackgroundImageComponent> (juce::Colour (0xff000000), backgroundImage);
    addAndMakeVisible (*backgroundComponent);

    for (auto* rect : { &topBarRect, &viewBackdropRect, &bandRect })
    {
        *rect = std::make_unique<ColouredRect> (juce::Colours::transparentBlack);
        addAndMakeVisible (**rect);
    }

    menuButton = makeIconButton (BinaryData::icon_menu_svg, BinaryData::icon_menu_svgSize);
    menuButton->onClick = [this]
    { showMainMenu(); };
    addAndMakeVisible (*menuButton);

    musicButton = makeIconButton (BinaryData::icon_music_svg, BinaryData::icon_music_svgSize);
    musicButton->setRenderScale (2.0f);
    musicButton->onClick = [this]
    { musicButtonClicked(); };
    addAndMakeVisible (*musicButton);

    heartButton->setColours (heartOff, iconHover, iconPressed);
    heartButton->setToggledColours (heartOn, heartOn.brighter (0.1f), heartOn.brighter (0.2f));
    heartButton->onClick = [this]
    { toggleLibraryEntry(); };
    addAndMakeVisible (*heartButton);

    savedMelodiesButton = std::make_unique<juce::TextButton> ("Init");
    savedMelodiesButton->setComponentID (EditorLNF::libraryButtonId);
    savedMelodiesButton->setColour (juce::TextButton::buttonColourId, panel);
    savedMelodiesButton->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    savedMelodiesButton->onClick = [this]
    { libraryButtonClicked(); };
    addAndMakeVisible (*savedMelodiesButton);

    previousEntryButton = makeIconButton (BinaryData::chevron_left_svg, BinaryData::chevron_left_svgSize);
    previousEntryButton->onClick = [this]
    { browseLibrary (-1); };
    addAndMakeVisible (*previousEntryButton);

    nextEntryButton = makeIconButton (BinaryData::chevron_right_svg, BinaryData::chevron_right_svgSize);
    nextEntryButton->onClick = [this]
    { browseLibrary (1); };
    addAndMakeVisible (*nextEntryButton);

    logoButton = std::make_unique<TavrenholmLogoButton>();
    logoButton->onClick = [this]
    { logoClicked(); };
    addAndMakeVisible (*logoButton);
}

void Editor::createViewAndBand (MelodyModel* model)
{
    // The model must not be null, as it is dereferenced here.
    melodyView = std::make_unique<MelodyView> (*model, *model, pluginProcessor->playheadBeats);
    addAndMakeVisible (*melodyView);

    if (wordmarkDrawable != nullptr)
    {
        // The drawing is rendered once, at 507 x 52 px, and shown at 241 x 24 px, so a display
        // scale of 2 still has enough pixels. The inner scope ends the Graphics object before the
        // image is handed on.
        juce::Image wordmark (juce::Image::ARGB, 507, 52, true);
        {
            juce::Graphics g (wordmark);
            wordmarkDrawable->drawWithin (g, wordmark.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
        }

        wordmarkComponent = std::make_unique<juce::ImageComponent>();
        wordmarkComponent->setImage (wordmark, juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (*wordmarkComponent);
    }

    soundPreviewButton = std::make_unique<PowerButton> ("icon_power.svg");
    soundPreviewButton->ringAlwaysOpaque = true;
    soundPreviewButton->faceByState = true;
    soundPreviewButton->onClick = [this]
    { soundPreviewClicked(); };
    addAndMakeVisible (*soundPreviewButton);

    soundPreviewLabel = std::make_unique<FeatureLabel> ("SOUND PREVIEW", labelFont, juce::Justification::centredLeft);
    addAndMakeVisible (*soundPreviewLabel);

    edgyButton = std::make_unique<PowerButton> ("icon_edgy.svg");
    edgyButton->faceByState = true;
    edgyButton->onClick = [this]
    { selectSawWave(); };
    addAndMakeVisible (*edgyButton);

    smoothButton = std::make_unique<PowerButton> ("icon_smooth.svg");
    smoothButton->faceByState = true;
    smoothButton->onClick = [this]
    { selectSineWave(); };
    addAndMakeVisible (*smoothButton);
}

void Editor::createOptionGroups()
{
    // layOutLeftColumn finds these labels by index: 0 ALGORITHM, 1 BARS, 2 SCALE, 3 POSITION, 4
    // OCTAVE, 5 COMPLEXITY. A label added in between shifts the ones after it, so both places have
    // to change together.
    sectionLabels.push_back (makeSectionLabel ("ALGORITHM"));
    addAndMakeVisible (*sectionLabels.back());

    offlineModeLabel = std::make_unique<FeatureLabel> ("OFFLINE MODE", labelFont, juce::Justification::centredLeft);
    offlineModeLabel->setColour (offlineRed);
    addAndMakeVisible (*offlineModeLabel);

    for (const auto* text : { "Riff", "Flat" })
    {
        auto& button = configureOption (*algorithmButtons.emplace_back (std::make_unique<AlgorithmButton> (text)), "algorithm", 1);
        // The lower-cased caption is the stored value: "Riff" writes "riff", and
        // syncControlsFromState compares in the same form. A new caption therefore also changes
        // the setting, and projects that store the old word would light no button.
        button.onClick = [this, value = button.text.toLowerCase()]
        { algorithmClicked (value); };
        requestControls.addOptionButton (&button);
        addAndMakeVisible (button);
    }

    for (const auto* text : { "BARS", "SCALE" })
    {
        sectionLabels.push_back (makeSectionLabel (text));
        addAndMakeVisible (*sectionLabels.back());
    }

    for (const auto* text : { "1", "2", "4", "8" })
    {
        // The caption doubles as the number of bars, read by getIntValue here and again in
        // syncControlsFromState and updateOfflineLook, so it has to start with the digits.
        auto& button = configureOption (*barsButtons.emplace_back (std::make_unique<BarsButton> (text)), "bars", 2);
        button.onClick = [this, value = button.text.getIntValue()]
        { barsClicked (value); };
        requestControls.addOptionButton (&button);
        addAndMakeVisible (button);
    }

    createDropdowns();

    for (const auto* text : { "POSITION", "OCTAVE" })
    {
        sectionLabels.push_back (makeSectionLabel (text));
        addAndMakeVisible (*sectionLabels.back());
    }

    // The flag marks the wider buttons; layOutLeftColumn gives them 69 px where "Any" gets 63.
    for (const auto& [text, wide] : { std::pair { "Any", false }, std::pair { "Onbeat", true }, std::pair { "Offbeat", true } })
    {
        auto& button = configureOption (*positionButtons.emplace_back (std::make_unique<PositionButton> (text, wide)), "position", 3);
        button.onClick = [this, value = button.text.toLowerCase()]
        { positionClicked (value); };
        requestControls.addOptionButton (&button);
        addAndMakeVisible (button);
    }

    octaveDropdown = std::make_unique<OctaveDropdownButton>();
    octaveDropdown->setText (octaveText (selectedOctave));
    octaveDropdown->onClick = [this]
    { showOctaveMenu(); };
    addAndMakeVisible (*octaveDropdown);

    // The two arrows are added after the dropdown because they lie inside its bounds: on top of it
    // they get their own clicks, while the rest of the area opens the menu.
    octaveDownButton = makeIconButton (BinaryData::chevron_left_svg, BinaryData::chevron_left_svgSize);
    octaveDownButton->onClick = [this]
    { stepOctave (-1); };
    addAndMakeVisible (*octaveDownButton);

    octaveUpButton = makeIconButton (BinaryData::chevron_right_svg, BinaryData::chevron_right_svgSize);
    octaveUpButton->onClick = [this]
    { stepOctave (1); };
    addAndMakeVisible (*octaveUpButton);

    sectionLabels.push_back (makeSectionLabel ("COMPLEXITY"));
    addAndMakeVisible (*sectionLabels.back());

    for (const auto* text : { "Any", "Low", "High" })
    {
        auto& button = configureOption (*complexityButtons.emplace_back (std::make_unique<ComplexityButton> (text)), "complexity", 4);
        button.onClick = [this, value = button.text.toLowerCase()]
        { complexityClicked (value); };
        requestControls.addOptionButton (&button);
        addAndMakeVisible (button);
    }
}

void Editor::createDropdowns()
{
    keyDropdown = std::make_unique<KeyDropdownButton>();
    // The selected key and mode count from 1 and the text lists from 0.
    keyDropdown->setText (keyNames[selectedKey - 1]);
    keyDropdown->onClick = [this]
    { showKeyMenu(); };
    addAndMakeVisible (*keyDropdown);

    modeDropdown = std::make_unique<ModeDropdownButton>();
    modeDropdown->setText (modeTexts[selectedMode - 1]);
    modeDropdown->onClick = [this]
    { showModeMenu(); };
    addAndMakeVisible (*modeDropdown);

    // Never part of the window: they carry the key and the scale into the request.
    noteComboBox = makeHiddenComboBox (keyNames, selectedKey);
    // Must stay in the order of modeTexts, since selectedMode picks from both: id 3 shows "PhrD"
    // on the dropdown and selects "phr" here.
    scaleComboBox = makeHiddenComboBox ({ "maj", "min", "phr" }, selectedMode);
    requestControls.addDropdown (noteComboBox.get(), "note");
    requestControls.addDropdown (scaleComboBox.get(), "scale");
}

void Editor::createGenerateGroup (MelodyModel* model)
{
    generateButton = std::make_unique<GenerateButton>();
    generateButton->onClick = [&controls = requestControls]
    { controls.generate(); };
    addAndMakeVisible (*generateButton);

    undoButton = std::make_unique<UndoRedoButton> ("icon_undo.svg", "Undo");
    undoButton->onClick = [this]
    { undoClicked(); };
    addAndMakeVisible (*undoButton);

    redoButton = std::make_unique<UndoRedoButton> ("icon_redo.svg", "Redo");
    redoButton->onClick = [this]
    { redoClicked(); };
    addAndMakeVisible (*redoButton);

    updateUndoRedoButtons();

    dislikeButton = std::make_unique<FeedbackButton> ("icon_dislike.svg", "I don't like this");
    dislikeButton->iconOffset = { 0, 1 };
    dislikeButton->repaint();
    dislikeButton->onClick = [this]
    { dislikeClicked(); };
    addAndMakeVisible (*dislikeButton);

    likeButton = std::make_unique<FeedbackButton> ("icon_like.svg", "I like this");
    likeButton->iconOffset = { 0, -1 };
    likeButton->repaint();
    likeButton->onClick = [this]
    { likeClicked(); };
    addAndMakeVisible (*likeButton);

    // Reads both rating buttons, so it can run only after the two have been made.
    updateFeedbackButtons();

    dragToDawButton = std::make_unique<DragAndDropButton> ("DRAG TO DAW", model);
    dragToDawButton->loadAssets();
    dragToDawButton->setRepaintsOnMouseActivity (true);
    addAndMakeVisible (*dragToDawButton);
}

void Editor::createFeatureRows()
{
    for (const auto& row : featureRows())
    {
        auto label = std::make_unique<FeatureLabel> (row.caption, labelFont, juce::Justification::centredRight);
        auto button = std::make_unique<PowerButton> ("icon_power.svg");
        button->onClick = [this, property = row.property]
        { featureToggleClicked (property); };
        // The caption starts in the same state as its switch; showFeatureStates later sets the
        // pair from the stored setting.
        label->setActive (button->on);
        requestControls.addFeatureToggle (button.get(), row.requestKey);
        addAndMakeVisible (*label);
        addAndMakeVisible (*button);
        // Moving the unique_ptr leaves the button itself where it is, so the pointer given to
        // requestControls above stays valid.
        featureLabels.push_back (std::move (label));
        featureButtons.push_back (std::move (button));
    }
}

//==============================================================================
void Editor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The first call comes from setSize in the constructor, before the overlay has been made.
    if (libraryOverlay != nullptr)
        libraryOverlay->setBounds (getLocalBounds());

    alerts.layout();
    backgroundComponent->setBounds (getLocalBounds());

    layOutTopBar (w);
    viewBackdropRect->setBounds (0, 38, w, 237);
    melodyView->setBounds (0, 38, w, 237);
    layOutBand (w);

    // The lower area's three columns: 300 px, the middle, and a third of the rest.
    const auto inset = std::min (5, h - 329);
    // A window of 922 x 600 px gives inset 5, top 317, lowerHeight 266 and 300 px for both
    // rightWidth and middleWidth. The remainder of the division by 3 goes to the middle column.
    // The inset falls below 5 only when the height is under 334 px.
    const auto top = 312 + inset;
    const auto lowerHeight = h - 329 - inset;
    const auto rightWidth = (w - 22) / 3;
    const auto middleWidth = (w - 22) - rightWidth - 300;

    layOutLeftColumn (top);
    layOutMiddleColumn (top, lowerHeight, middleWidth);
    layOutRightColumn (w, top, rightWidth);

    repaint();
}

void Editor::layOutTopBar (int w)
{
    topBarRect->setBounds (0, 0, w, 29);
    menuButton->setBounds (10, 4, 14, 21);
    musicButton->setBounds (menuButton->getRight() + 13, 7, 15, 15);

    // The library group, 294 px wide, centred in the bar.
    const auto x0 = (w - 294) / 2;
    // In a bar 894 px wide the group starts at 300, the heart at 316, and the right arrow ends at
    // 593, 1 px inside the group's edge.
    heartButton->setBounds (x0 + 16, 7, 13, 16);
    savedMelodiesButton->setBounds (x0 + 33, 7, 204, 16);
    previousEntryButton->setBounds (x0 + 269, 7, 4, 16);
    nextEntryButton->setBounds (x0 + 289, 7, 4, 16);

    logoButton->setBounds (w - 130, 8, 116, 17);
}

void Editor::layOutBand (int w)
{
    bandRect->setBounds (0, 275, w, 54);

    if (wordmarkComponent != nullptr)
        wordmarkComponent->setBounds (w / 2 - 122, 296, 241, 24);

    // The voice switches line up with the feature switches below them. The caption
    // ends 3 px left of them and takes 88 px, or as much as its text needs in the
    // font in use, growing leftwards with its switch.
    const auto textHeight = (int) labelFont.getHeight();
    // With w = 900 and the minimum of 88 px, the caption runs from 729 to 817, 3 px before the
    // first voice switch at 820, and the preview switch sits at 695. A text that needs 100 px
    // moves the caption to 717 and the switch to 683. Rounding up keeps the last letter from being
    // cut.
    const auto captionWidth = std::max (88, (int) std::ceil (labelFont.getStringWidthFloat (soundPreviewLabel->text)));
    const auto captionX = w - 83 - captionWidth;
    soundPreviewButton->setBounds (captionX - 34, 300, 29, 29);
    soundPreviewLabel->setBounds (captionX, 300 + (29 - textHeight) / 2, captionWidth, textHeight);
    edgyButton->setBounds (w - 80, 300, 29, 29);
    smoothButton->setBounds (w - 46, 300, 29, 29);

    const auto textWidth = juce::roundToInt (labelFont.getStringWidthFloat (offlineModeLabel->text));
    offlineModeLabel->setBounds (22, 305, textWidth + 4, 18);
}

void Editor::layOutLeftColumn (int top)
{
    sectionLabels[0]->setBounds (22, top + 11, 278, 18);
    algorithmButtons[0]->setBounds (20, top + 25, 63, 36);
    algorithmButtons[1]->setBounds (88, top + 25, 63, 36);

    sectionLabels[1]->setBounds (22, top + 69, 139, 18);
    sectionLabels[2]->setBounds (175, top + 69, 139, 18);

    // The step of 34 px is a button of 29 px and a gap of 5, so the fourth button ends at 151,
    // left of the key dropdown at 173.
    for (size_t i = 0; i < barsButtons.size(); ++i)
        barsButtons[i]->setBounds (20 + 34 * (int) i, top + 83, 29, 36);

    keyDropdown->setBounds (173, top + 83, 55, 36);
    modeDropdown->setBounds (232, top + 83, 61, 36);

    sectionLabels[3]->setBounds (22, top + 128, 139, 18);
    sectionLabels[4]->setBounds (253, top + 128, 139, 18);
    positionButtons[0]->setBounds (20, top + 144, 63, 31);
    positionButtons[1]->setBounds (87, top + 144, 69, 31);
    positionButtons[2]->setBounds (160, top + 144, 69, 31);

    octaveDropdown->setBounds (252, top + 144, 69, 31);
    const auto octave = octaveDropdown->getBounds();
    // The arrows are centred on the dropdown and then moved down a pixel: with a height of 31 px
    // they start (31 - 6) / 2 + 1 = 13 px below its top.
    const auto arrowY = octave.getY() + (octave.getHeight() - 6) / 2 + 1;
    octaveDownButton->setBounds (octave.getX() + 10, arrowY, 6, 6);
    octaveUpButton->setBounds (octave.getX() + 53, arrowY, 6, 6);

    sectionLabels[5]->setBounds (22, octave.getBottom() + 11, 278, 18);

    for (size_t i = 0; i < complexityButtons.size(); ++i)
        complexityButtons[i]->setBounds (20 + 73 * (int) i, octave.getBottom() + 25, 69, 36);
}

void Editor::layOutMiddleColumn (int top, int height, int middleWidth)
{
    const auto innerX = 300 + 11 + 24;
    const auto innerWidth = middleWidth - 22;
    const auto innerTop = top + 6;
    // The generate button's area is served first and the row below it gets what is left. A height
    // of 266 gives 163 px for the area and min (100, 125) = 100 px for the row; a height of 200
    // still gives 163 px, but only 59 px for the row.
    const auto generateHeight = std::min (163, height + 22);

    generateButton->setBounds (innerX + (innerWidth - 152) / 2, innerTop + (generateHeight - 152) / 2, 152, 152);
    const auto generate = generateButton->getBounds();
    // 76 is half of the generate button's 152 px, so undo and redo sit beside its middle, 4 px
    // away from it on either side.
    undoButton->setBounds (generate.getX() - 33, generate.getY() + 76 - 17, 29, 29);
    redoButton->setBounds (generate.getRight() + 4, generate.getY() + 76 - 17, 29, 29);

    const auto rowX = innerX + (innerWidth - 170) / 2;
    const auto rowY = innerTop + generateHeight - 21;
    const auto rowHeight = std::min (100, height + 22 - generateHeight);
    dislikeButton->setBounds (rowX + 21, rowY, 29, rowHeight);
    likeButton->setBounds (rowX + 58, rowY, 29, rowHeight);
    dragToDawButton->setBounds (rowX + 111, rowY, 96, rowHeight);
}

void Editor::layOutRightColumn (int w, int top, int rightWidth)
{
    const auto columnX = w - rightWidth;

    for (size_t i = 0; i < featureButtons.size(); ++i)
    {
        const auto rowY = top + 28 + 35 * (int) i;
        featureButtons[i]->setBounds (w - 45, rowY, 29, 29);
        featureLabels[i]->setBounds (columnX + 6, rowY + 7, rightWidth - 58, 16);
    }
}

void Editor::visibilityChanged()
{
    // A popup menu can stand in a window of its own, which would stay on screen when the editor is
    // hidden.
    if (! isVisible())
        juce::PopupMenu::dismissAllActiveMenus();
}

//==============================================================================
juce::var Editor::setting (const juce::Identifier& name) const
{
    // Read afresh each time: a restore replaces the processor's tree.
    return pluginProcessor->uiState[name];
}

void Editor::syncControlsFromState()
{
    // The captions are lower-cased for the comparison but the stored word is not, so only a
    // lower-case value lights a button. Any other value leaves the group without a choice.
    const auto algorithm = setting (PropertyNames::algorithm).toString();
    showChoice (algorithmButtons, [&] (const juce::String& text)
                { return text.toLowerCase() == algorithm; });

    const auto bars = ValueReading::toInt (setting (PropertyNames::bars));
    showChoice (barsButtons, [&] (const juce::String& text)
                { return text.getIntValue() == bars; });

    showKeyModeAndOctave();

    const auto position = setting (PropertyNames::position).toString();
    showChoice (positionButtons, [&] (const juce::String& text)
                { return text.toLowerCase() == position; });

    const auto complexity = setting (PropertyNames::complexity).toString();
    showChoice (complexityButtons, [&] (const juce::String& text)
                { return text.toLowerCase() == complexity; });

    showFeatureStates();
    showPreviewStates();
    // Has to come last. showFeatureStates and showPreviewStates set the switches by their settings
    // alone, and offline mode then overrules them; in the other order the voice switches would be
    // active offline.
    updateOfflineLook();
}

void Editor::showKeyModeAndOctave()
{
    // These members are copies of the stored settings that the menus, the octave arrows and
    // applyKey work from, so a change made directly in the stored settings has to be followed by
    // this call.
    selectedKey = ValueReading::toInt (setting (PropertyNames::key));
    selectedMode = ValueReading::toInt (setting (PropertyNames::mode));
    selectedOctave = ValueReading::toInt (setting (PropertyNames::octave));

    // A juce::StringArray answers an index outside it with the empty text.
    keyDropdown->setText (keyNames[selectedKey - 1]);
    modeDropdown->setText (modeTexts[selectedMode - 1]);
    octaveDropdown->setText (octaveText (selectedOctave));

    // Keeps the request in step with the display: the hidden combo boxes take the same ids that
    // chose the texts above.
    noteComboBox->setSelectedId (selectedKey, juce::dontSendNotification);
    scaleComboBox->setSelectedId (selectedMode, juce::dontSendNotification);
}

void Editor::showFeatureStates()
{
    const auto& rows = featureRows();

    for (size_t k = 0; k < featureButtons.size() && k < featureLabels.size() && k < rows.size(); ++k)
    {
        const auto on = ValueReading::toBool (setting (rows[k].property));
        featureButtons[k]->setToggle (on);
        featureLabels[k]->setActive (on);
    }
}

void Editor::showPreviewStates()
{
    const auto previewOn = ValueReading::toBool (setting (PropertyNames::soundPreviewOn));
    soundPreviewButton->setToggle (previewOn);
    soundPreviewLabel->setActive (previewOn);
    edgyButton->setToggle (ValueReading::toBool (setting (PropertyNames::sawWaveOn)));
    smoothButton->setToggle (ValueReading::toBool (setting (PropertyNames::sineWaveOn)));

    // The voices can be chosen only while the preview sounds.
    edgyButton->setActive (previewOn);
    smoothButton->setActive (previewOn);
}

void Editor::updateOfflineLook()
{
    // Read once, so that the whole look follows one value even if the flag changes during the
    // call.
    const auto offline = midiUpdater->offlineMode.load();

    auto& label = *offlineModeLabel;
    // Worked out before the fields are overwritten: a repaint is needed when the label appears or
    // disappears, or when a hover look is being dropped.
    const auto lookChanges = label.isVisible() != offline || label.hovered;
    label.clickable = offline;
    label.hovered = false;
    label.onClick = offline ? std::function<void()> ([this]
                                                     { offlineLabelClicked(); })
                            : nullptr;
    label.setVisible (offline);
    label.setMouseCursor (offline ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    if (lookChanges)
        label.repaint();

    setGroupActive (algorithmButtons, ! offline);
    setGroupActive (positionButtons, ! offline);
    setGroupActive (complexityButtons, ! offline);

    // Offline, the local generator makes one or two bars.
    for (auto& button : barsButtons)
        button->setActive (! offline || button->text.getIntValue() <= 2);

    setGroupActive (featureButtons, ! offline);
    soundPreviewButton->setActive (! offline);

    // This only turns controls off. Back online, showPreviewStates decides on the voice switches
    // and updateFeedbackButtons on the rating buttons, each by conditions of its own.
    if (offline)
    {
        edgyButton->setActive (false);
        smoothButton->setActive (false);
        likeButton->setEnabled (false);
        dislikeButton->setEnabled (false);
    }
}

void Editor::applyKey()
{
    const auto key = modelKeyFor (selectedKey);

    // An unchanged key is not set again, but the view is refitted either way, because the
    // constructor also relies on this call for the first pitch range.
    if (key != melodyModel->getScaleTransposition())
        melodyModel->setKey (key);

    melodyView->fitPitchRange();
    melodyView->repaint();
}

void Editor::updateFeedbackButtons()
{
    bool anyRegion = false;
    {
        // The lock covers just the look at the list and is released before the other conditions
        // are read and the buttons touched.
        const juce::ScopedLock sl (melodyModel->regionLock);
        anyRegion = ! melodyModel->lockedRegions.empty();
    }

    // A rating is open only for a line without locked regions and without notes of the user's own,
    // while online, and when requestControls agrees. One user note is enough to close it.
    const auto allowed = ! anyRegion && melodyModel->getNumUserNotes() < 1 && ! midiUpdater->offlineMode.load()
                         && requestControls.canRateLineOnScreen();

    // The timer calls this every 16 ms, so a button is touched only when its state really changes.
    for (auto* button : { likeButton.get(), dislikeButton.get() })
        if (button->enabled != allowed)
            button->setEnabled (allowed);
}

void Editor::updateHeart()
{
    const auto& name = melodyModel->getMelodyName();
    // A line without a name never counts as saved. Otherwise a shared name is enough to fill the
    // heart; which of several entries with that name is meant is settled by shownEntryIndex when
    // the heart is clicked.
    const auto inLibrary = name.isNotEmpty()
                           && std::any_of (savedMelodies->begin(), savedMelodies->end(), [&name] (const Melody& entry)
                                           { return entry.name == name; });
    heartButton->setToggled (inLibrary);
}

void Editor::timerCallback()
{
    // Comes first, so that whatever it changes shows on the heart and the rating buttons in the
    // same tick.
    requestControls.followGeneration();
    updateHeart();
    updateFeedbackButtons();
}

bool Editor::keyPressed (const juce::KeyPress& key)
{
    // The alert has the keys while it shows. Under the alert or the library
    // browser the window is covered: Escape must not clear regions no one sees.
    if (alerts.isShowing() || (libraryOverlay != nullptr && libraryOverlay->isVisible()))
        return false;

    const auto mods = key.getModifiers();

    // Only a plain Escape is used up here. Returning false lets JUCE pass the key on, so Shift,
    // Ctrl or Alt with Escape keeps its meaning elsewhere.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    melodyModel->clearLockedRegions();
    melodyView->repaint();
    return true;
}

void Editor::refreshAfterRestore()
{
    // Brings the controls and the view in line with what was restored. Unlike the constructor it
    // does not call applyKey, so the stored key is shown but not sent to the model from here.
    syncControlsFromState();
    updateLibraryButtonText();
    updateUndoRedoButtons();
    melodyView->fitPitchRange();
    melodyView->repaint();
}

void Editor::showAlert (const juce::String& title, const juce::String& message, const juce::Array<AlertButton>& buttons)
{
    alerts.show (title, message, buttons);
}

//==============================================================================
LibrarySaveResult Editor::saveLibraryOnChange()
{
    return pluginProcessor->saveLibrary();
}

void Editor::startUpdateCheck()
{
    // The notice arrives later through showUpdateDialog, which drops it while a library notice is
    // on screen.
    updateCheck = pluginProcessor->updateChecker->check (pluginProcessor->getServiceSettings(),
                                                         UpdateAlert::deliverTo (*this, [this] (const juce::String& notice)
                                                                                 { showUpdateDialog (notice); }));
}

void Editor::showUpdateDialog (const juce::String& notice)
{
    // The update notice comes back with every window; the library's is given once.
    if (isShowingLibraryNotice())
        return;

    const auto alert = UpdateAlert::forNotice (notice, pluginProcessor->getServiceSettings(), [this]
                                               { downloadUpdateClicked(); });
    alerts.show (alert.title, alert.message, alert.buttons, alert.isClickable);
}

void Editor::downloadUpdateClicked()
{
    alerts.openLink (WebLinks::fromBuild().updates);
}

void Editor::musicButtonClicked()
{
    alerts.openLink (WebLinks::fromBuild().music);
}

void Editor::logoClicked()
{
    alerts.openLink (WebLinks::fromBuild().profile);
}

//==============================================================================
int Editor::shownEntryIndex() const
{
    // A negative index means that the line on screen is not in the library: the heart then adds an
    // entry instead of asking about deletion, and browsing starts at an end of the list.
    return shownEntry.indexIn (*savedMelodies, melodyModel->getMelodyName());
}

void Editor::toggleLibraryEntry()
{
    const auto index = shownEntryIndex();

    if (index >= 0)
        promptToDelete (index);
    else
        addLibraryEntry();
}

void Editor::promptToDelete (int index)
{
    // The alert is about to cover the heart, so its pressed and hover looks are set by hand from
    // where the mouse is now.
    heartButton->pressed = false;
    heartButton->hovered = heartButton->getScreenBounds().contains (juce::Desktop::getMousePosition());
    heartButton->repaint();

    // "Yes" deletes the entry that was on screen when the question was asked, found
    // anew: by then a generation may have replaced the line.
    ShownEntry asked;
    asked.remember (savedMelodies->getReference (index));

    juce::Array<AlertButton> buttons;
    buttons.add ({ "Yes", [this, asked]
                   { deleteLibraryEntry (asked.exactIndexIn (*savedMelodies)); } });
    buttons.add ({ "No", {} });
    showAlert ("Delete Bassline", "Do you want to delete this bassline from the Bassline Library?", buttons);
}

void Editor::addLibraryEntry()
{
    Melody entry;
    entry.name = LibraryNames::makeEntryName (*savedMelodies,
                                              melodyModel->getScaleTransposition(),
                                              melodyModel->mode,
                                              LibraryNames::threadRandom(),
                                              juce::Time::getCurrentTime());
    entry.bpm = melodyModel->getBpm();
    entry.bars = melodyModel->bars;
    // Copies the notes in use and not the whole buffer. The clamp turns a negative count into no
    // notes and stops a larger one at maxNotes.
    entry.notes.addArray (melodyModel->notes.data(), std::clamp (melodyModel->numNotes, 0, MelodyModel::maxNotes));
    entry.scaleTransposition = melodyModel->getScaleTransposition();
    entry.mode = melodyModel->mode;

    // The name and the entry go in before the save, which takes no arguments and writes the
    // library as it stands. The old name is kept so that a failed save can be taken back.
    const auto previousName = melodyModel->getMelodyName();
    melodyModel->setMelodyName (entry.name);
    savedMelodies->add (entry);

    const auto result = saveThroughHook();

    // An entry that is not in the file is not kept: the heart and the library then
    // show what the next start of the plug-in will find.
    if (! result.written)
    {
        // Looked up by name and creation time, because a save can replace the list by merged
        // entries, and the new entry need not be the last one any more.
        savedMelodies->remove (ShownEntry::indexOf (*savedMelodies, entry.name, entry.creationTime));
        melodyModel->setMelodyName (previousName);
    }
    else
    {
        shownEntry.remember (entry);
    }

    refreshLibraryViews();

    if (! result.written)
    {
        heartButton->setToggled (false);
        showAlert (LibraryNotices::title, LibraryNotices::saveFailed (false));
        return;
    }

    // Comes after the failure branch has returned, so an alert about a failed save is not replaced
    // by this one.
    noticeMovedAside (result);
    heartButton->setToggled (true);
}

void Editor::deleteLibraryEntry (int index)
{
    std::optional<Melody> removed;

    // An index outside the library removes nothing, for instance when the entry has gone since the
    // question was asked. The save below runs all the same.
    if (juce::isPositiveAndBelow (index, savedMelodies->size()))
    {
        // A copy taken before the removal, from which a failed save can put the entry back at the
        // same index.
        removed = savedMelodies->getReference (index);
        savedMelodies->remove (index);
    }

    const auto result = saveThroughHook();

    // As for a new entry: what the file still holds stays in the library.
    if (! result.written && removed)
        savedMelodies->insert (index, *removed);

    refreshLibraryViews();

    if (! result.written)
    {
        updateHeart();
        showAlert (LibraryNotices::title, LibraryNotices::saveFailed (true));
        return;
    }

    noticeMovedAside (result);
    heartButton->setToggled (false);
}

LibrarySaveResult Editor::saveThroughHook()
{
    // Calling an empty std::function throws; without the hook nothing is saved.
    const auto& hook = pluginProcessor->libraryChangedCallback;
    // The hook installed by installHooks leads to saveLibraryOnChange and from there to the
    // processor's saveLibrary.
    return hook ? hook() : LibrarySaveResult {};
}

void Editor::refreshLibraryViews()
{
    // A save replaces the library by the file's merged entries: every index into it
    // is rebuilt.
    if (libraryOverlay != nullptr)
        libraryOverlay->refresh();

    updateLibraryButtonText();
}

void Editor::loadLibraryEntry (const Melody& entry)
{
    // The selected octave is applied before the load, so that the recall is one
    // step of the undo history holding the line as shown, and the audio thread
    // never plays the unshifted line.
    auto recalled = entry;

    // Only the copy is shifted. The library entry keeps its stored pitches, so loading it again at
    // another octave starts from the same notes and the shifts do not add up.
    if (selectedOctave != 0)
        for (auto& note : recalled.notes)
            note.number = MelodyModel::octaveShifted (note.number, selectedOctave);

    melodyModel->loadMelody (recalled);
    melodyModel->setMelodyName (entry.name);
    shownEntry.remember (entry);

    // The settings count key and mode from 1 and the model from 0: C major, 0 and 0 in the model,
    // is stored as 1 and 1. All three settings are written before the sync below, which reads them
    // back into the controls.
    pluginProcessor->setUIStateProperty (PropertyNames::key, melodyModel->getScaleTransposition() + 1);
    pluginProcessor->setUIStateProperty (PropertyNames::mode, melodyModel->mode + 1);
    pluginProcessor->setUIStateProperty (PropertyNames::bars, entry.bars);
    syncControlsFromState();

    if (melodyView != nullptr)
    {
        // The view gets the octave that was applied to the notes above, before it fits its pitch
        // range.
        melodyView->setOctaveOffset (selectedOctave);
        melodyView->fitPitchRange();
        melodyView->resized();
        melodyView->repaint();
    }

    updateLibraryButtonText();
    updateUndoRedoButtons();
}

void Editor::browseLibrary (int direction)
{
    if (savedMelodies->isEmpty())
        return;

    const auto last = savedMelodies->size() - 1;
    const auto current = shownEntryIndex();
    // Used when the line on screen is not in the library: going back starts at the last entry,
    // going forward at the first.
    auto target = direction <= 0 ? last : 0;

    // From the entry on screen, not the first of its name: browsing must get past
    // entries that share a name.
    if (current >= 0)
    {
        // Browsing wraps at both ends. With five entries, forward from index 4 gives 5, which
        // becomes 0, and back from 0 gives -1, which becomes 4. With a single entry it loads that
        // entry again.
        target = current + direction;

        if (target > last)
            target = 0;
        else if (target < 0)
            target = last;
    }

    // The entry is passed as a reference into the library, so loadLibraryEntry must not add to the
    // list or remove from it while it runs.
    loadLibraryEntry (savedMelodies->getReference (target));
    updateUndoRedoButtons();
}

void Editor::libraryButtonClicked()
{
    if (savedMelodies->isEmpty())
    {
        showAlert (LibraryNotices::title, "You have not saved any basslines yet.");
        return;
    }

    if (libraryOverlay != nullptr)
        libraryOverlay->show();
}

void Editor::updateLibraryButtonText()
{
    if (savedMelodiesButton == nullptr)
        return;

    const auto& name = melodyModel->getMelodyName();
    // The name is shown only while the library holds an entry of that name. After its deletion, or
    // for a line that was never saved, the button reads "Init".
    const auto named = ShownEntry::firstNamed (*savedMelodies, name) >= 0;
    savedMelodiesButton->setButtonText (named ? displayName (name) : juce::String ("Init"));
}

juce::String Editor::displayName (const juce::String& storedName)
{
    return LibraryNames::displayName (storedName);
}

void Editor::updateUndoRedoButtons()
{
    if (undoButton == nullptr || redoButton == nullptr)
        return;

    // An empty stack means that there is no step to take in that direction, so its button is
    // switched off.
    undoButton->setEnabled (! melodyModel->undoStack.empty());
    redoButton->setEnabled (! melodyModel->redoStack.empty());
    updateLibraryButtonText();
}

void Editor::noticeUnreadableLibrary()
{
    const auto& unreadable = pluginProcessor->getUnreadableLibrary();

    // The order of the two conditions matters: keptAt can be read only when there is an unreadable
    // library at all.
    if (unreadable && LibraryNotices::isFirstNoticeOf (unreadable->keptAt))
    {
        // Kept so that isShowingLibraryNotice can recognise this alert later and hold back the
        // update notice.
        libraryNotice = LibraryNotices::unreadable (*unreadable);
        showAlert (LibraryNotices::title, libraryNotice);
    }
}

void Editor::noticeMovedAside (const LibrarySaveResult& result)
{
    // A default juce::File means that the save moved nothing aside.
    if (result.movedAside != juce::File() && LibraryNotices::isFirstNoticeOf (result.movedAside))
    {
        libraryNotice = LibraryNotices::movedAside (result.movedAside);
        showAlert (LibraryNotices::title, libraryNotice);
    }
}

bool Editor::isShowingLibraryNotice() const
{
    const auto* alert = alerts.getCurrentAlert();
    // The alert holds the capped text, so the notice has to be capped as well; one of more than
    // 1000 characters would otherwise never match. isShowing is needed because a closed alert
    // remains the current one.
    return alerts.isShowing() && alert != nullptr && libraryNotice.isNotEmpty()
           && alert->getMessage() == CustomAlertWindow::capMessage (libraryNotice);
}

//==============================================================================
// The menus and what the controls' clicks do.
void Editor::showMainMenu()
{
    EditorMenus::show (EditorMenus::mainMenu(), *this, *menuButton, juce::PopupMenu::Options().withMinimumWidth (105), &Editor::mainMenuItemChosen);
}

void Editor::mainMenuItemChosen (int itemId)
{
    // The menu had the mouse: the button shows where the mouse is now.
    menuButton->pressed = false;
    menuButton->hovered = menuButton->getScreenBounds().contains (juce::Desktop::getMousePosition());
    menuButton->repaint();

    // An id that is neither of these, such as the 0 JUCE gives for a menu closed without a choice,
    // does nothing beyond the button's new look.
    if (itemId == EditorMenus::aboutItem)
        showAlert (AboutText::title(), AboutText::message());
    else if (itemId == EditorMenus::manualItem)
        alerts.openLink (WebLinks::fromBuild().manual);
}

void Editor::soundPreviewClicked()
{
    // Flips the flag the processor is running with, not the look of the button, and changeSetting
    // then brings the button and the voice switches into line.
    changeSetting (PropertyNames::soundPreviewOn, ! pluginProcessor->soundPreviewOn.load());
}

void Editor::selectSawWave()
{
    selectPreviewVoice (true);
}

void Editor::selectSineWave()
{
    selectPreviewVoice (false);
}

void Editor::selectPreviewVoice (bool saw)
{
    // Written as opposites, so after a click exactly one voice is chosen; clicking the voice
    // already in use keeps it.
    pluginProcessor->setUIStateProperty (PropertyNames::sawWaveOn, saw);
    pluginProcessor->setUIStateProperty (PropertyNames::sineWaveOn, ! saw);

    // A note of the other voice would otherwise sound on.
    pluginProcessor->sawSynth.allNotesOff (0, false);
    // In a JUCE synthesiser channel 0 addresses all channels, and false ends the notes at once
    // without a tail.
    pluginProcessor->sineSynth.allNotesOff (0, false);
    syncControlsFromState();
}

void Editor::offlineLabelClicked()
{
    // The next generation tries the service again. The whole online look shows at
    // once, the voice switches too, which follow the preview switch again.
    midiUpdater->offlineMode.exchange (false);
    // Both calls read the offline flag, so they have to follow its clearing. The second is needed
    // because the sync only ever switches the rating buttons off.
    syncControlsFromState();
    updateFeedbackButtons();
}

void Editor::algorithmClicked (const juce::String& algorithm)
{
    changeSetting (PropertyNames::algorithm, algorithm);
}

void Editor::barsClicked (int bars)
{
    changeSetting (PropertyNames::bars, bars);
}

void Editor::showKeyMenu()
{
    EditorMenus::show (EditorMenus::keyMenu (selectedKey), *this, *keyDropdown, {}, &Editor::keyMenuItemChosen);
}

void Editor::keyMenuItemChosen (int itemId)
{
    // The model is touched only after a valid choice, and applyKey reads the selectedKey that
    // takeMenuChoice has just written.
    if (takeMenuChoice (itemId, *keyDropdown, keyNames, selectedKey, PropertyNames::key, *noteComboBox))
        applyKey();
}

bool Editor::takeMenuChoice (int itemId,
                             KeyDropdownButton& dropdown,
                             const juce::StringArray& texts,
                             int& selected,
                             const juce::Identifier& property,
                             juce::ComboBox& comboBox)
{
    // Done before the check, so the dropdown also loses its open look when the menu closes without
    // a choice.
    dropdown.setDrawState (DrawState::onNormal);

    // Ids run from 1 to the number of texts, 12 for the keys and 3 for the modes. Anything else
    // changes nothing, and the false tells the caller to leave the model alone.
    if (itemId < 1 || itemId > texts.size())
        return false;

    // The reference leads to the editor's selectedKey or selectedMode. That member, the setting,
    // the dropdown's text and the hidden combo box hold the same choice and are changed together;
    // if one were left out, the display and the next request would disagree.
    selected = itemId;
    pluginProcessor->setUIStateProperty (property, itemId);
    dropdown.setText (texts[itemId - 1]);
    comboBox.setSelectedId (itemId, juce::dontSendNotification);
    return true;
}

void Editor::showModeMenu()
{
    EditorMenus::show (EditorMenus::modeMenu (selectedMode), *this, *modeDropdown, {}, &Editor::modeMenuItemChosen);
}

void Editor::modeMenuItemChosen (int itemId)
{
    if (! takeMenuChoice (itemId, *modeDropdown, modeTexts, selectedMode, PropertyNames::mode, *scaleComboBox))
        return;

    // The notes move into the new scale, so the rows they need may change too.
    melodyModel->setMode (itemId - 1);
    melodyView->fitPitchRange();
    melodyView->repaint();
}

void Editor::positionClicked (const juce::String& position)
{
    changeSetting (PropertyNames::position, position);
}

void Editor::showOctaveMenu()
{
    EditorMenus::show (EditorMenus::octaveMenu (selectedOctave), *this, *octaveDropdown, {}, &Editor::octaveMenuItemChosen);
}

void Editor::octaveMenuItemChosen (int itemId)
{
    octaveDropdown->setDrawState (DrawState::onNormal);

    // Choosing the octave already in use ends here, because changeOctave would add a step to the
    // undo history for it.
    if (itemId < 1 || itemId > 7 || EditorMenus::octaveOf (itemId) == selectedOctave)
        return;

    changeOctave (EditorMenus::octaveOf (itemId));
}

void Editor::stepOctave (int step)
{
    // At the limits nothing happens: from 3, a step up is held at 3, equals the current octave and
    // adds no undo step.
    const auto octave = juce::jlimit (-3, 3, selectedOctave + step);

    if (octave != selectedOctave)
        changeOctave (octave);
}

void Editor::changeOctave (int newOctave)
{
    selectedOctave = newOctave;
    pluginProcessor->setUIStateProperty (PropertyNames::octave, newOctave);
    octaveDropdown->setText (octaveText (newOctave));

    // The notes sit at the model's offset, which a restored project may give
    // apart from the setting: they move from where they are.
    melodyModel->beginTransaction();

    // With a setting of 0 but a model offset of 1, choosing 2 moves the notes by 2 - 1 = 1 octave,
    // where the setting would have given 2. Without notes there is nothing to shift and only the
    // offset changes.
    if (melodyModel->numNotes >= 1)
        melodyModel->shiftOctave (newOctave - melodyModel->getOctaveOffset());

    // Stored only after the shift, which is worked out from the old offset.
    melodyModel->setOctaveOffset (newOctave);
    melodyModel->pushUndo();
    melodyModel->endTransaction();

    melodyView->setOctaveOffset (newOctave);
    melodyView->repaint();
}

void Editor::complexityClicked (const juce::String& complexity)
{
    changeSetting (PropertyNames::complexity, complexity);
}

void Editor::undoClicked()
{
    // The model steps back first, since the shared follow-up reads the key, mode and octave it has
    // afterwards.
    melodyModel->undo();
    followModelAfterHistoryStep();
}

void Editor::redoClicked()
{
    melodyModel->redo();
    followModelAfterHistoryStep();
}

void Editor::followModelAfterHistoryStep()
{
    // The model brings back key, mode and octave offset with the notes; the
    // settings, the controls and so the next request must say what it now plays.
    pluginProcessor->setUIStateProperty (PropertyNames::key, MelodyModel::pitchClassOf (melodyModel->getScaleTransposition()) + 1);

    // A mode outside the known range is not written, so the setting keeps its last value.
    if (melodyModel->mode >= Mode::major && melodyModel->mode <= Mode::phrygianDominant)
        pluginProcessor->setUIStateProperty (PropertyNames::mode, melodyModel->mode + 1);

    pluginProcessor->setUIStateProperty (PropertyNames::octave, melodyModel->getOctaveOffset());
    syncControlsFromState();

    // selectedOctave is already the model's offset here: it was written to the settings above and
    // read back by the sync.
    melodyView->setOctaveOffset (selectedOctave);
    melodyView->repaint();
    updateUndoRedoButtons();
}

void Editor::likeClicked()
{
    requestControls.sendFeedback ("yes");
    // Takes effect at once, so a second click cannot follow directly. The next timer tick decides
    // anew, and the buttons then stay off only if updateFeedbackButtons finds no rating open.
    disableFeedbackButtons();
}

void Editor::dislikeClicked()
{
    requestControls.sendFeedback ("no");
    disableFeedbackButtons();
}

void Editor::disableFeedbackButtons()
{
    likeButton->setEnabled (false);
    dislikeButton->setEnabled (false);
}

void Editor::featureToggleClicked (const juce::Identifier& property)
{
    // The new state is the opposite of the stored setting and not of the switch, whose look is
    // only a result of it.
    changeSetting (property, ! ValueReading::toBool (setting (property)));
}

void Editor::changeSetting (const juce::Identifier& name, const juce::var& value)
{
    // The write has to come first: the sync reads the stored settings, and in the other order the
    // controls would show the old value until the next change.
    pluginProcessor->setUIStateProperty (name, value);
    syncControlsFromState();
}
