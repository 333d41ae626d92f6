#pragma once

#include "editor/AlertHost.h"
#include "editor/EditorLNF.h"
#include "editor/HouseTypeface.h"
#include "editor/MelodyView.h"
#include "editor/RequestControls.h"
#include "editor/SavedMelodiesOverlay.h"
#include "editor/ShownEntry.h"
#include "editor/widgets/AlgorithmButton.h"
#include "editor/widgets/BackgroundImageComponent.h"
#include "editor/widgets/BarsButton.h"
#include "editor/widgets/ColouredRect.h"
#include "editor/widgets/ComplexityButton.h"
#include "editor/widgets/DragAndDropButton.h"
#include "editor/widgets/FeatureLabel.h"
#include "editor/widgets/FeedbackButton.h"
#include "editor/widgets/GenerateButton.h"
#include "editor/widgets/KeyDropdownButton.h"
#include "editor/widgets/ModeDropdownButton.h"
#include "editor/widgets/OctaveDropdownButton.h"
#include "editor/widgets/PositionButton.h"
#include "editor/widgets/PowerButton.h"
#include "editor/widgets/SimpleSvgButton.h"
#include "editor/widgets/TavrenholmLogoButton.h"
#include "editor/widgets/ToggleSvgIconButton.h"
#include "editor/widgets/UndoRedoButton.h"
#include "generation/UpdateChecker.h"
#include "processor/LibrarySaveResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class Melody;
class MelodyModel;
class MidiUpdater;
class Processor;

/** The plug-in window, 816 x 572 and not resizable.

    It owns every control it shows, its look and feel and its fonts; it points into
    the processor, which outlives it, and keeps no copy of the settings tree: a
    restore replaces that tree, so every read goes to the processor's current one.
    The controls show the tree's values (syncControlsFromState); the window's own
    16 ms timer keeps the heart and the feedback buttons current.

    It installs two hooks into the processor, the library save and the refresh after
    a state restore, each holding a safe pointer to the window, and empties both in
    its destructor before any of its parts is gone. Work posted to the message queue
    (the start of the update check) finds the window through a safe pointer too.

    Everything runs on the message thread. The audio thread never reaches the
    window: the piano roll reads the playhead that the processor publishes.
*/
class Editor : public juce::AudioProcessorEditor,
               public juce::DragAndDropContainer,
               public juce::Timer
{
public:
    static constexpr int windowWidth = 816;
    static constexpr int windowHeight = 572;

    Editor (Processor& owner, MelodyModel* model, MidiUpdater* updater);
    ~Editor() override;

    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void timerCallback() override;

    //==============================================================================
    /** Every control from the processor's settings tree, then the offline look. Never
        writes the tree or changes the model. */
    void syncControlsFromState();
    /** The offline or online look, by the generation client's offline mode. */
    void updateOfflineLook();
    /** Brings the model's key in line with selectedKey, then refits the piano roll. */
    void applyKey();
    /** Like and dislike usable exactly while no region is locked, no user-input note
        is loaded and the client is online. */
    void updateFeedbackButtons();
    /** The refresh after the host restored a state while the window is open. */
    void refreshAfterRestore();

    void showAlert (const juce::String& title, const juce::String& message, const juce::Array<AlertButton>& buttons = {});

    //==============================================================================
    // Click callbacks and the refreshes they share.
    void showMainMenu();
    void mainMenuItemChosen (int itemId);
    void musicButtonClicked();
    void logoClicked();
    void toggleLibraryEntry();
    void deleteLibraryEntry (int index);
    void loadLibraryEntry (const Melody& entry);
    void libraryButtonClicked();
    void browseLibrary (int direction);
    void updateLibraryButtonText();
    void updateUndoRedoButtons();
    LibrarySaveResult saveLibraryOnChange();
    /** A stored name as the name button shows it, without key and mode. */
    static juce::String displayName (const juce::String& storedName);
    void soundPreviewClicked();
    void selectSawWave();
    void selectSineWave();
    void offlineLabelClicked();
    void algorithmClicked (const juce::String& algorithm);
    void barsClicked (int bars);
    void showKeyMenu();
    void keyMenuItemChosen (int itemId);
    void showModeMenu();
    void modeMenuItemChosen (int itemId);
    void positionClicked (const juce::String& position);
    void showOctaveMenu();
    void octaveMenuItemChosen (int itemId);
    void stepOctave (int step);
    void complexityClicked (const juce::String& complexity);
    void undoClicked();
    void redoClicked();
    void likeClicked();
    void dislikeClicked();
    void featureToggleClicked (const juce::Identifier& property);
    void startUpdateCheck();
    void showUpdateDialog (const juce::String& notice);
    void downloadUpdateClicked();
    /** After an undo or a redo: the key, mode and octave settings, their controls
        and the piano roll follow the line that the history brought back. */
    void followModelAfterHistoryStep();

    //==============================================================================
    /** The key names by menu id 1..12, and the mode texts by id 1..3. */
    static const juce::StringArray keyNames;
    static const juce::StringArray modeTexts;
    /** "0" and below as plain numbers, above with a "+". */
    static juce::String octaveText (int octave);
    /** The model's key for a key menu id: id - 1 for 1..12, else G. */
    static int modelKeyFor (int keyId) noexcept;

    //==============================================================================
    juce::Array<Melody>* savedMelodies;
    Processor* pluginProcessor;
    MelodyModel* melodyModel;
    MidiUpdater* midiUpdater;
    juce::SharedResourcePointer<HouseTypeface> houseTypeface;
    juce::Font labelFont;
    juce::Font panelFont;
    std::unique_ptr<SimpleSvgButton> menuButton;
    std::unique_ptr<EditorLNF> editorLookAndFeel;
    RequestControls requestControls;
    std::unique_ptr<MelodyView> melodyView;
    std::unique_ptr<KeyDropdownButton> keyDropdown;
    std::unique_ptr<ModeDropdownButton> modeDropdown;
    std::unique_ptr<OctaveDropdownButton> octaveDropdown;
    std::unique_ptr<SimpleSvgButton> octaveDownButton, octaveUpButton;
    int selectedKey = 8;
    int selectedMode = 2;
    int selectedOctave = 0;
    std::unique_ptr<juce::ComboBox> noteComboBox, scaleComboBox;
    std::unique_ptr<SimpleSvgButton> previousEntryButton, nextEntryButton;
    std::unique_ptr<SavedMelodiesOverlay> libraryOverlay;
    std::unique_ptr<juce::TextButton> savedMelodiesButton;
    std::unique_ptr<ToggleSvgIconButton> heartButton;
    std::unique_ptr<FeedbackButton> likeButton, dislikeButton;
    juce::Image backgroundImage;
    std::unique_ptr<BackgroundImageComponent> backgroundComponent;
    std::unique_ptr<ColouredRect> topBarRect, viewBackdropRect, bandRect;
    std::unique_ptr<SimpleSvgButton> musicButton;
    std::unique_ptr<TavrenholmLogoButton> logoButton;
    std::unique_ptr<PowerButton> soundPreviewButton;
    std::unique_ptr<FeatureLabel> soundPreviewLabel;
    std::unique_ptr<PowerButton> edgyButton, smoothButton;
    std::unique_ptr<juce::Drawable> wordmarkDrawable;
    std::unique_ptr<juce::ImageComponent> wordmarkComponent;
    std::unique_ptr<GenerateButton> generateButton;
    std::unique_ptr<UndoRedoButton> undoButton, redoButton;
    std::unique_ptr<DragAndDropButton> dragToDawButton;
    std::vector<std::unique_ptr<PowerButton>> featureButtons;
    std::vector<std::unique_ptr<FeatureLabel>> featureLabels;
    std::vector<std::unique_ptr<FeatureLabel>> sectionLabels;
    std::unique_ptr<FeatureLabel> offlineModeLabel;
    std::vector<std::unique_ptr<AlgorithmButton>> algorithmButtons;
    std::vector<std::unique_ptr<BarsButton>> barsButtons;
    std::vector<std::unique_ptr<PositionButton>> positionButtons;
    std::vector<std::unique_ptr<ComplexityButton>> complexityButtons;
    /** Owns the alert now shown (the window's current alert). */
    AlertHost alerts { *this };
    juce::String currentPatternId;
    /** The library entry this window last loaded or saved. */
    ShownEntry shownEntry;
    /** Destroying or replacing it unsubscribes this window from the update check. */
    UpdateChecker::Subscription updateCheck;

private:
    juce::var setting (const juce::Identifier& name) const;
    void installHooks();
    void removeHooks();

    void createChildren (MelodyModel* model);
    void createTopBar();
    void createViewAndBand (MelodyModel* model);
    void createOptionGroups();
    void createDropdowns();
    void createGenerateGroup (MelodyModel* model);
    void createFeatureRows();

    std::unique_ptr<SimpleSvgButton> makeIconButton (const char* svgData, int svgSize);
    std::unique_ptr<FeatureLabel> makeSectionLabel (const juce::String& text);
    std::unique_ptr<juce::ComboBox> makeHiddenComboBox (const juce::StringArray& items, int selectedId);

    void layOutTopBar (int w);
    void layOutBand (int w);
    void layOutLeftColumn (int top);
    void layOutMiddleColumn (int top, int height, int middleWidth);
    void layOutRightColumn (int w, int top, int rightWidth);

    void showOptionStates();
    void showKeyModeAndOctave();
    void showFeatureStates();
    void showPreviewStates();
    void updateHeart();

    int shownEntryIndex() const;
    void promptToDelete (int index);
    void addLibraryEntry();
    LibrarySaveResult saveThroughHook();
    void refreshLibraryViews();
    void noticeUnreadableLibrary();
    void noticeMovedAside (const LibrarySaveResult& result);
    bool isShowingLibraryNotice() const;
    /** The message of the last library notice shown. */
    juce::String libraryNotice;

    /** A choice made with a control: written through the processor, then every
        control shown from the tree. */
    void changeSetting (const juce::Identifier& name, const juce::var& value);
    /** A key or mode menu's result: the dropdown's look back to normal and, unless
        the menu was dismissed, the choice stored and shown; false when dismissed. */
    bool takeMenuChoice (int itemId,
                         KeyDropdownButton& dropdown,
                         const juce::StringArray& texts,
                         int& selected,
                         const juce::Identifier& property,
                         juce::ComboBox& comboBox);
    void changeOctave (int newOctave);
    void selectPreviewVoice (bool saw);
    void disableFeedbackButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

/** The window for Processor::createEditor, which sees none of the window's headers. */
juce::AudioProcessorEditor* createOmbreluneEditor (Processor& owner);
