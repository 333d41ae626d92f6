#pragma once

#include "editor/HouseTypeface.h"
#include "editor/PianoRollGeometry.h"
#include "editor/PianoRollLayers.h"
#include "editor/PianoRollScene.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class MelodyModel;

/** The piano roll: draws the current bass line on a pitch-by-time grid with a small
    keyboard, the user-input notes as bands, the locked regions, the playhead and a
    button that clears the user-input notes, and edits the line with the mouse.

    It polls the model on its own 33 ms timer; nothing notifies it. Whoever changes
    the notes or the key without changing the number of notes calls fitPitchRange,
    since the timer refits only when the count changes.

    Grid, keyboard, bands, notes and regions are drawn into a cached image that is
    redrawn only when what it shows changes; an idle tick draws the image, the
    selection and the playhead.

    The playhead position comes from an atomic that the processor publishes from the
    audio thread; the audio thread never reaches the view. Everything else runs on
    the message thread.
*/
class MelodyView : public juce::Component,
                   public juce::Timer,
                   public juce::FileDragAndDropTarget
{
public:
    /** `shown` is drawn and hit-tested, `edited` takes the edits and the drop (the
        editor passes one model for both). Both models and `playheadSource` must
        outlive the view. */
    MelodyView (MelodyModel& shown, MelodyModel& edited, const std::atomic<double>& playheadSource);
    ~MelodyView() override;

    //==============================================================================
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    /** Fits the shown pitch range to the notes now in the model and its key. */
    void fitPitchRange();
    /** Refits after an octave change; the octave itself plays no part in the view. */
    void setOctaveOffset (int octave);

    /** Adds a short note on the 1/16 grid under a point of the note area. */
    void addNoteAt (juce::Point<int> position);
    /** Trims, splits or removes the notes of the selected note's pitch that it now
        overlaps, after a move. */
    void resolveOverlaps();

    //==============================================================================
    juce::Rectangle<float> noteBounds (const Note& note) const;
    int noteIndexAt (juce::Point<int> point) const;
    bool hitsNote (juce::Point<int> point) const;
    double xToBeat (int x) const;
    PianoRollGeometry geometry() const;

    const PianoRollGeometry::PitchRange& getPitchRange() const noexcept { return pitchRange; }
    int getSelectedNote() const noexcept { return selectedNote; }
    bool isFileDragOver() const noexcept { return fileDragOver; }
    bool isClearButtonHovered() const noexcept { return clearButtonHover; }
    juce::Rectangle<float> getClearButtonBounds() const noexcept { return clearButtonBounds; }
    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }
    /** How often the cached layers have been drawn, for tests and benchmarks. */
    int getLayerRedrawCount() const noexcept { return layers.getLineRedrawCount(); }
    int getBackgroundRedrawCount() const noexcept { return layers.getBackgroundRedrawCount(); }

private:
    bool showsError() const;
    bool canEdit() const;
    bool hasValidSelection() const;
    Note selectedNoteValue() const;
    juce::Point<int> offsetFromNote (juce::Point<int> position, int index) const;

    bool pressClearButton (const juce::MouseEvent& e);
    void pressRightButton (const juce::MouseEvent& e);
    void deleteNote (int index);
    void toggleRegionAt (int x);
    bool pressWithCtrl (const juce::MouseEvent& e);
    void pressNote (const juce::MouseEvent& e);
    void beginNoteGesture();
    void endNoteGesture();

    void dragRegion (const juce::MouseEvent& e);
    void decidePendingResize (const juce::MouseEvent& e);
    void dragMove (const juce::MouseEvent& e);
    void dragResize (const juce::MouseEvent& e);

    void finishMove();
    void finishResize();
    void finishPendingResize (const juce::MouseEvent& e);
    /** Walks the other notes of the selected note's pitch from the last to the first;
        notes starting before it are cut or split only when `alsoEarlierNotes`. */
    void resolveOverlapsOfSelected (bool alsoEarlierNotes);
    void removeOtherNote (int index);

    void showMessage (const juce::String& message);
    void drawOverlays (juce::Graphics& g, const PianoRollGeometry& geometryNow);

    //==============================================================================
    MelodyModel& shownModel;
    MelodyModel& editedModel;
    juce::SharedResourcePointer<HouseTypeface> houseTypeface;
    juce::Font font;
    const std::atomic<double>& playheadBeats;
    PianoRollGeometry::PitchRange pitchRange;
    int selectedNote = -1;
    bool isMoving = false;
    bool isResizing = false;
    bool resizePending = false;
    bool resizeNoSnap = false;
    bool moveNoSnap = false;
    juce::Point<int> dragOffset;
    juce::Point<int> mouseDownPos;
    /** Kept in full precision, so that writing it back after a click changes nothing. */
    double pressedLength = 0.0;
    juce::Label messageLabel;
    juce::String lastShownMessage;
    bool regionDragActive = false;
    double regionDragStartBeat = 0.0;
    bool fileDragOver = false;
    bool clearButtonHover = false;
    juce::Rectangle<float> clearButtonBounds;
    /** The note count seen by this view's last tick: each window refits on its own. */
    int lastSeenNoteCount = -1;
    /** A gesture of this view is open in the model and must be closed, also when the
        view goes away before the release. */
    bool noteGestureOpen = false;

    PianoRollScene scene;
    PianoRollLayers layers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MelodyView)
};
