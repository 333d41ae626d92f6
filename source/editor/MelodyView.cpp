/*
 * Draws the notes of shownModel as a piano roll and turns mouse input and dropped files into edits
 * of editedModel. Note indexes found in shownModel are passed straight to editedModel, so both
 * must hold the same notes in the same order. A press on a note selects it and opens a gesture,
 * each drag step writes the note back, and the release snaps it, clears overlaps and closes the
 * gesture. A timer picks up error messages and changed note counts and repaints. Painting works
 * from a snapshot of the model, taken at the start of each paint.
 */
#include "editor/MelodyView.h"

#include "editor/MidiFileImport.h"
#include "editor/PianoRollPainter.h"
#include "model/MelodyModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// About 30 ticks a second, which is also how often the playhead is redrawn.
constexpr int timerIntervalMs = 33;
constexpr float fallbackFontHeight = 14.0f;
constexpr int resizeHandleWidth = 10;
constexpr int sidewaysResizeThreshold = 2;
constexpr int dragThreshold = 5;
constexpr double addedNoteLength = 0.24;
constexpr double shortestNote = 0.01;
constexpr uint8_t addedNoteVelocity = 127;

juce::Font makeViewFont (const HouseTypeface& house)
{
    if (auto typeface = house.getTypeface())
        return juce::Font (typeface);

    juce::Logger::writeToLog ("MelodyView WARNING: Could not load Montserrat-Medium.ttf from BinaryData. Using default font.");
    return juce::Font (fallbackFontHeight);
}

/** Where a note may start so that it stays inside the loop, never before its start. */
double limitedToLoop (double pos, double len, int loopBeats) noexcept
{
    // In a 16-beat loop a 2-beat note asked to start at 15 is put at 14. A note longer than the
    // loop makes the limit negative, so the comparison with 0 has to come last.
    return std::max (0.0, std::min (pos, loopBeats - len));
}
} // namespace

// font is made from houseTypeface, and members are initialised in the order of their declaration,
// so houseTypeface must be declared before font.
MelodyView::MelodyView (MelodyModel& shown, MelodyModel& edited, const std::atomic<double>& playheadSource)
    : shownModel (shown),
      editedModel (edited),
      font (makeViewFont (*houseTypeface)),
      playheadBeats (playheadSource)
{
    messageLabel.setFont (font.withHeight (PianoRollPainter::messageFontHeight));
    messageLabel.setColour (juce::Label::backgroundColourId, PianoRollPainter::panelColour);
    messageLabel.setColour (juce::Label::textColourId, PianoRollPainter::textColour);
    messageLabel.setJustificationType (juce::Justification::centred);
    // Added without being made visible; showMessage shows it once there is an error to tell.
    addChildComponent (messageLabel);

    fitPitchRange();
    startTimer (timerIntervalMs);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

MelodyView::~MelodyView()
{
    stopTimer();
    // A view destroyed between press and release still closes its gesture, so editedModel must
    // outlive the view.
    endNoteGesture();
}

//==============================================================================
PianoRollGeometry MelodyView::geometry() const
{
    // Built anew for every call, so that a changed size, pitch range or loop length counts at
    // once.
    return { getWidth(), getHeight(), pitchRange, shownModel.getLengthInBeats() };
}

juce::Rectangle<float> MelodyView::noteBounds (const Note& note) const
{
    return geometry().noteBounds (note, shownModel.getScaleTransposition());
}

int MelodyView::noteIndexAt (juce::Point<int> point) const
{
    return geometry().noteIndexAt (point, shownModel.notes.data(), shownModel.numNotes, shownModel.getScaleTransposition());
}

bool MelodyView::hitsNote (juce::Point<int> point) const
{
    return noteIndexAt (point) >= 0;
}

double MelodyView::xToBeat (int x) const
{
    return geometry().xToBeat (x);
}

void MelodyView::fitPitchRange()
{
    pitchRange = PianoRollGeometry::fitPitchRange (shownModel.notes.data(), shownModel.numNotes, shownModel.getScaleTransposition());
    repaint();
}

// The number passed in is ignored: the call only fits the range to the notes again.
void MelodyView::setOctaveOffset (int)
{
    fitPitchRange();
}

//==============================================================================
void MelodyView::timerCallback()
{
    juce::String message;
    {
        // The lock is held just for the copy, not while the label is updated.
        const juce::ScopedLock sl (shownModel.lock);
        message = shownModel.errorMessage;
    }

    showMessage (message);

    // Only a new note count fits the range again. A drag that changes a pitch leaves the count
    // alone, so the rows do not shift under the mouse.
    if (shownModel.numNotes != lastSeenNoteCount)
    {
        fitPitchRange();
        lastSeenNoteCount = shownModel.numNotes;
    }

    repaint();
}

void MelodyView::showMessage (const juce::String& message)
{
    if (message.isEmpty())
    {
        messageLabel.setVisible (false);
        // Forgotten here, so that the same message is set again when it comes back after a pause.
        lastShownMessage = {};
        return;
    }

    if (message != lastShownMessage)
    {
        lastShownMessage = message;
        messageLabel.setText (message, juce::dontSendNotification);
    }

    messageLabel.setVisible (true);
}

void MelodyView::resized()
{
    messageLabel.setBounds (getLocalBounds());
}

//==============================================================================
void MelodyView::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The layers and overlays below read this snapshot, so drawOverlays must not run before it is
    // taken.
    scene.capture (shownModel);

    if (scene.errorMessage.isNotEmpty())
        return;

    // The loop length comes from the snapshot, not the live model, so that the time axis fits the
    // notes being drawn.
    const PianoRollGeometry geometryNow (getWidth(), getHeight(), pitchRange, scene.loopBeats);
    // At the display's pixel density, so that the cache is as sharp as direct drawing.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    g.drawImage (layers.update (scene, geometryNow, scale, font), getLocalBounds().toFloat());
    drawOverlays (g, geometryNow);
}

void MelodyView::drawOverlays (juce::Graphics& g, const PianoRollGeometry& geometryNow)
{
    // Emptied first, because pressClearButton and mouseMove test against this area: a button that
    // is not drawn in this pass must not react.
    clearButtonBounds = {};

    if (geometryNow.hasLoop())
    {
        // Checked against the snapshot's size, since the selection may name a note that this
        // snapshot does not hold.
        if (selectedNote >= 0 && selectedNote < static_cast<int> (scene.notes.size()))
            PianoRollPainter::drawSelection (g, geometryNow.noteBounds (scene.notes[static_cast<size_t> (selectedNote)], scene.scaleTransposition));

        // Relaxed order is enough: the position is a single number, and no other data is read on
        // the strength of it.
        if (const auto x = geometryNow.playheadX (playheadBeats.load (std::memory_order_relaxed)))
            PianoRollPainter::drawPlayhead (g, *x, getHeight());

        if (! scene.userNotes.empty())
        {
            clearButtonBounds = PianoRollPainter::clearButtonArea (getWidth(), getHeight());
            PianoRollPainter::drawClearButton (g, clearButtonBounds, clearButtonHover);
        }
    }

    if (fileDragOver)
        PianoRollPainter::drawDropHint (g, getLocalBounds(), font);
}

//==============================================================================
bool MelodyView::showsError() const
{
    const juce::ScopedLock sl (shownModel.lock);
    return shownModel.errorMessage.isNotEmpty();
}

bool MelodyView::canEdit() const
{
    // Without a loop there is no time axis to place anything on.
    return ! showsError() && shownModel.getLengthInBeats() > 0;
}

bool MelodyView::hasValidSelection() const
{
    // The table can change under a gesture (a host restores a project), so the index
    // is checked before every read.
    return selectedNote >= 0 && selectedNote < shownModel.numNotes;
}

// The index must be valid, as the result of getNote is dereferenced unchecked. Callers either ask
// hasValidSelection first or have just found the note under the mouse.
Note MelodyView::selectedNoteValue() const
{
    return *shownModel.getNote (selectedNote);
}

// With the note's top at 40.4 and the mouse at y 45, the offset 4.6 becomes 4, and the top used
// for the drag is 41, still below 40.4.
juce::Point<int> MelodyView::offsetFromNote (juce::Point<int> position, int index) const
{
    // The offset itself is truncated, not the corner: the note's top then stays at
    // or below its row's top while the mouse keeps to the row, and keeps its pitch.
    const auto offset = position.toFloat() - noteBounds (*shownModel.getNote (index)).getPosition();
    return { static_cast<int> (offset.x), static_cast<int> (offset.y) };
}

void MelodyView::beginNoteGesture()
{
    editedModel.beginGesture();
    noteGestureOpen = true;
}

// The flag makes a call without an open gesture harmless, so mouseUp and the destructor can both
// call this.
void MelodyView::endNoteGesture()
{
    if (! noteGestureOpen)
        return;

    noteGestureOpen = false;
    editedModel.endGesture();
}

//==============================================================================
void MelodyView::mouseDown (const juce::MouseEvent& e)
{
    // The clear button is tested before the notes, so a press on it never reaches a note beneath.
    if (! canEdit() || pressClearButton (e))
        return;

    if (e.mods.isRightButtonDown())
        pressRightButton (e);
    else if (! pressWithCtrl (e))
        pressNote (e);
}

bool MelodyView::pressClearButton (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || clearButtonBounds.isEmpty() || ! clearButtonBounds.contains (e.position))
        return false;

    editedModel.clearUserNotes();
    // Emptied at once, so that a second press before the next paint does not hit the button again.
    clearButtonBounds = {};
    repaint();
    return true;
}

void MelodyView::pressRightButton (const juce::MouseEvent& e)
{
    if (hitsNote (e.getPosition()))
        deleteNote (noteIndexAt (e.getPosition()));
    else
        toggleRegionAt (e.x);
}

// Removing a note shifts the later ones down by one: with note 5 selected, deleting note 2 makes
// the selection 4. Deleting the selected note also stops its move or resize, which would otherwise
// go on without a note.
void MelodyView::deleteNote (int index)
{
    editedModel.removeNote (index);

    if (index == selectedNote)
    {
        selectedNote = -1;
        isMoving = false;
        isResizing = false;
    }
    else if (index < selectedNote)
    {
        --selectedNote; // keeps designating the same note
    }

    // A right press opens no gesture, so the deletion asks for its undo step itself.
    editedModel.pushUndo();
    repaint();
}

void MelodyView::toggleRegionAt (int x)
{
    const double beat = xToBeat (x);

    if (beat < 0.0)
        return;

    // Unlocking removes the whole region under the mouse, not just the pressed sixteenth. It
    // starts no region drag, so moving on with the button held does not lock anything again.
    if (editedModel.isInLockedRegion (beat))
    {
        for (const auto& region : editedModel.getLockedRegions())
        {
            if (region.contains (beat))
            {
                editedModel.removeLockedRange (region.start, region.end);
                break;
            }
        }
    }
    else
    {
        regionDragActive = true;
        regionDragStartBeat = beat;
        const double start = PianoRollGeometry::onSixteenthGrid (beat);
        // The first sixteenth is locked on the press itself, so a click without a drag is enough.
        editedModel.addLockedRegion (start, start + PianoRollGeometry::sixteenth);
    }

    repaint();
}

// Moves the note wherever it is pressed, even on its resize handle. mouseDownPos and pressedLength
// are left as they were, since only a pending resize reads them.
bool MelodyView::pressWithCtrl (const juce::MouseEvent& e)
{
    if (! e.mods.isCommandDown())
        return false;

    const int index = noteIndexAt (e.getPosition());

    if (index < 0)
        return false;

    selectedNote = index;
    beginNoteGesture();
    isMoving = true;
    resizePending = false;
    moveNoSnap = false; // a Ctrl move always snaps
    dragOffset = offsetFromNote (e.getPosition(), index);
    repaint();
    return true;
}

void MelodyView::pressNote (const juce::MouseEvent& e)
{
    selectedNote = noteIndexAt (e.getPosition());

    if (selectedNote < 0)
        return;

    beginNoteGesture();
    const auto area = noteBounds (selectedNoteValue());
    // Kept for finishPendingResize, which writes it back when the press comes to nothing.
    pressedLength = selectedNoteValue().len;

    // With the right edge at 100, a press at 91 takes the handle and one at 90 moves the note. A
    // note narrower than the handle has no part left that moves it directly.
    if (static_cast<float> (e.x) > area.getRight() - resizeHandleWidth)
    {
        // Not a resize yet: decidePendingResize chooses between resize and move once the mouse has
        // travelled.
        resizePending = true;
        resizeNoSnap = e.mods.isAltDown();
        isMoving = false;
        moveNoSnap = false;
    }
    else
    {
        isMoving = true;
        moveNoSnap = e.mods.isAltDown();
        resizePending = false;
        resizeNoSnap = false;
        dragOffset = offsetFromNote (e.getPosition(), selectedNote);
    }

    mouseDownPos = e.getPosition();
    repaint();
}

//==============================================================================
void MelodyView::mouseDrag (const juce::MouseEvent& e)
{
    if (shownModel.getLengthInBeats() <= 0)
        return;

    // Comes before the selection test, because locking a region needs no selected note.
    if (regionDragActive && e.mods.isRightButtonDown())
    {
        dragRegion (e);
        return;
    }

    if (selectedNote < 0)
        return;

    // Once decided, the same event already moves or resizes the note below.
    if (resizePending)
        decidePendingResize (e);

    if (isMoving)
        dragMove (e);
    else if (isResizing)
        dragResize (e);
}

void MelodyView::dragRegion (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() <= dragThreshold)
        return;

    const double beat = xToBeat (e.x);

    if (beat < 0.0)
        return;

    // Both ends are put on the grid and ordered, so dragging left works too: from 2 back to 1
    // locks 1 up to a sixteenth past 2, keeping the pressed step inside.
    const double a = PianoRollGeometry::onSixteenthGrid (regionDragStartBeat);
    const double c = PianoRollGeometry::onSixteenthGrid (beat);
    // Regions merge when they overlap, so the locked range only grows during a drag.
    editedModel.addLockedRegion (std::min (a, c), std::max (a, c) + PianoRollGeometry::sixteenth);
    repaint();
}

// Sideways travel wins: 3 pixels across start a resize. With 1 across and 6 down the user is
// changing pitch, so it becomes a move. Its offset is taken from the press position, so the note
// catches up with the distance already covered.
void MelodyView::decidePendingResize (const juce::MouseEvent& e)
{
    if (std::abs (e.x - mouseDownPos.x) > sidewaysResizeThreshold)
    {
        isResizing = true;
        resizePending = false;
    }
    else if (e.getDistanceFromDragStart() > dragThreshold && hasValidSelection())
    {
        isMoving = true;
        isResizing = false;
        resizePending = false;
        dragOffset = offsetFromNote (mouseDownPos, selectedNote);
    }
}

void MelodyView::dragMove (const juce::MouseEvent& e)
{
    if (! hasValidSelection())
        return;

    const auto geometryNow = geometry();
    auto note = selectedNoteValue();
    const int pitch = geometryNow.pitchAtY (static_cast<float> (e.y - dragOffset.y));
    // The rows show transposed pitches, so the row's pitch is turned back into the number the
    // model stores.
    note.number = PianoRollGeometry::numberForPitch (pitch, shownModel.getScaleTransposition());

    const double pos = geometryNow.beatAtX (e.x - dragOffset.x);
    // Kept inside the loop but not yet on the grid; finishMove snaps it.
    note.pos = limitedToLoop (pos, note.len, geometryNow.getLoopBeats());
    editedModel.setNote (selectedNote, note);
    repaint();
}

void MelodyView::dragResize (const juce::MouseEvent& e)
{
    if (! hasValidSelection())
        return;

    const auto geometryNow = geometry();
    auto note = selectedNoteValue();
    // beatAtX takes an x in the view, so the width from note start to mouse is shifted by
    // noteAreaLeft to be read as a length. Dragging left past the start gives shortestNote, never
    // zero or less.
    const double noteStartX = geometryNow.beatToX (note.pos);
    // Not limited by the loop's end while dragging; the release limits it.
    note.len = std::max (shortestNote, geometryNow.beatAtX (e.x - noteStartX + PianoRollGeometry::noteAreaLeft));
    editedModel.setNote (selectedNote, note);
    repaint();
}

//==============================================================================
void MelodyView::mouseUp (const juce::MouseEvent& e)
{
    if (regionDragActive)
    {
        regionDragActive = false;
        repaint();
        return;
    }

    if (isMoving && selectedNote >= 0)
        finishMove();
    else if (isResizing && selectedNote >= 0)
        finishResize();
    else if (resizePending)
        finishPendingResize (e);

    // Closed only after the finishing step, so that snapping and overlap changes belong to the
    // same gesture as the drag.
    endNoteGesture();
    isMoving = false;
    isResizing = false;
    resizePending = false;
    resizeNoSnap = false;
    moveNoSnap = false;
    repaint();
}

void MelodyView::finishMove()
{
    const int loopBeats = shownModel.getLengthInBeats();

    if (! moveNoSnap && hasValidSelection() && loopBeats > 0)
    {
        auto note = selectedNoteValue();
        // Snapped first, then limited, so the loop's end wins over the grid: in a 16-beat loop a
        // 0.6-beat note snapped to 15.5 ends up at 15.4.
        note.pos = limitedToLoop (PianoRollGeometry::onSixteenthGrid (note.pos), note.len, loopBeats);
        editedModel.setNote (selectedNote, note);
    }

    resolveOverlaps();
}

void MelodyView::finishResize()
{
    const int loopBeats = shownModel.getLengthInBeats();

    if (! resizeNoSnap && hasValidSelection() && loopBeats > 0)
    {
        auto note = selectedNoteValue();
        note.len = std::max (PianoRollGeometry::onSixteenthGrid (note.len), PianoRollGeometry::sixteenth);
        // The loop's end is applied last and may leave less than a sixteenth: a note at 15.9 in a
        // 16-beat loop gets 0.1.
        note.len = std::min (note.len, loopBeats - note.pos);
        editedModel.setNote (selectedNote, note);
    }

    // Only notes that start inside the longer note give way; earlier ones stay.
    resolveOverlapsOfSelected (false);
}

void MelodyView::finishPendingResize (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() < dragThreshold && hasValidSelection())
    {
        auto note = selectedNoteValue();
        note.len = pressedLength;
        editedModel.setNote (selectedNote, note);
    }
}

void MelodyView::resolveOverlaps()
{
    resolveOverlapsOfSelected (true);
}

// Makes room for the selected note among notes of the same number. If it covers 2 to 3, a note
// from 2.5 to 4 becomes 3 to 4, and one from 2.25 to 2.75 is removed. One from 1 to 4 is cut to 1
// to 2 and its rest added as 3 to 4, or left whole when alsoEarlierNotes is false.
void MelodyView::resolveOverlapsOfSelected (bool alsoEarlierNotes)
{
    if (! hasValidSelection())
        return;

    // In double precision: a touching neighbour must stay untouched however its
    // start and length were written.
    const auto moved = selectedNoteValue();
    const double s = moved.pos;
    const double e = s + moved.len;

    // Runs from the last note down, so removing note i does not shift those still to be visited.
    for (int i = shownModel.numNotes - 1; i >= 0; --i)
    {
        if (i == selectedNote)
            continue;

        auto other = *shownModel.getNote (i);
        const double os = other.pos;
        const double oe = os + other.len;

        // Both comparisons are strict, so a note that ends exactly where the moved one starts, or
        // starts where it ends, is not an overlap.
        if (other.number != moved.number || ! (e > os && oe > s) || (os < s && ! alsoEarlierNotes))
            continue;

        if (os >= s && oe > e)
        {
            other.pos = e;
            other.len = oe - e;
            editedModel.setNote (i, other);
        }
        else if (os >= s)
        {
            removeOtherNote (i);
        }
        else
        {
            other.len = s - os;
            editedModel.setNote (i, other);

            if (oe > e)
                editedModel.addNote ({ e, oe - e, moved.number, other.velocity });
        }
    }
}

// Asks for no undo step, unlike deleteNote, because it runs inside the gesture of the move or
// resize.
void MelodyView::removeOtherNote (int index)
{
    editedModel.removeNote (index);

    if (index < selectedNote)
        --selectedNote; // keeps designating the note that was moved
}

void MelodyView::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! canEdit() || e.mods.isRightButtonDown())
        return;

    const double beat = xToBeat (e.x);

    if (beat >= 0.0 && editedModel.isInLockedRegion (beat))
        return;

    editedModel.beginTransaction();
    // addNoteAt can return early without a note; as a separate method it cannot skip the
    // endTransaction below.
    addNoteAt (e.getPosition());
    editedModel.endTransaction();
}

void MelodyView::addNoteAt (juce::Point<int> position)
{
    const auto geometryNow = geometry();
    const int loopBeats = geometryNow.getLoopBeats();

    if (! geometryNow.hasLoop() || ! geometryNow.isInNoteArea (position.x))
        return;

    const double beat = std::clamp (geometryNow.beatAtX (position.x), 0.0, static_cast<double> (loopBeats));
    const double pos = std::min (PianoRollGeometry::onSixteenthGrid (beat), static_cast<double> (loopBeats));
    double len = addedNoteLength;

    // A note that would pass the loop's end is shortened to what is left. At position 16 of a
    // 16-beat loop nothing is left, and no note is added.
    if (pos + addedNoteLength > loopBeats)
    {
        len = loopBeats - pos;

        if (len < shortestNote)
            return;
    }

    const int pitch = geometryNow.pitchAtY (static_cast<float> (position.y));
    editedModel.addNote ({ pos, len, PianoRollGeometry::numberForPitch (pitch, shownModel.getScaleTransposition()), addedNoteVelocity });
    repaint();
}

//==============================================================================
void MelodyView::mouseMove (const juce::MouseEvent& e)
{
    const bool hover = ! clearButtonBounds.isEmpty() && clearButtonBounds.contains (e.position);

    // Repaints only when the hover changes, not for each mouse movement.
    if (hover != clearButtonHover)
    {
        clearButtonHover = hover;
        repaint();
    }
}

void MelodyView::mouseExit (const juce::MouseEvent&)
{
    if (! clearButtonHover)
        return;

    // Leaving the view ends the mouse movements sent to it, so the highlight has to be cleared
    // here.
    clearButtonHover = false;
    repaint();
}

//==============================================================================
bool MelodyView::isInterestedInFileDrag (const juce::StringArray& files)
{
    return MidiFileImport::isInterestedInFileDrag (files);
}

void MelodyView::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDragOver = true;
    repaint();
}

void MelodyView::fileDragMove (const juce::StringArray&, int, int)
{
}

void MelodyView::fileDragExit (const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

void MelodyView::filesDropped (const juce::StringArray& files, int, int)
{
    // fileDragExit may not be called after a drop, so the hint is switched off here as well.
    fileDragOver = false;
    MidiFileImport::filesDropped (files, editedModel);
    repaint();
}
