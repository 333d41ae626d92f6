/*
 * Times one tick of the melody view, its timer callback followed by a full paint into an image,
 * for lines and user-input notes of several sizes. One benchmark moves just the playhead and also
 * counts the layer redraws; the other moves a note before every tick. The rig fills the model
 * first and ticks once, so the loops start from a view that has already been painted.
 */
#include "editor/MelodyView.h"
#include "model/MelodyModel.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace
{
constexpr int viewWidth = 816;
constexpr int viewHeight = 237;

int barsFor (int numNotes)
{
    return numNotes <= 3 ? 1 : (numNotes <= 64 ? 4 : 8);
}

void fillLine (MelodyModel& model, int numNotes)
{
    model.setBars (barsFor (numNotes));
    model.setScaleTransposition (0);
    const double loopBeats = model.getLengthInBeats();

    for (int i = 0; i < numNotes; ++i)
        model.addNote ({ loopBeats * i / numNotes, 0.2, 24 + (i * 5) % 48, 100 });
}

void fillUserNotes (MelodyModel& model, int count)
{
    std::vector<Note> userNotes;
    const double loopBeats = model.getLengthInBeats();

    // The factor 37 shares no divisor with 100, so the first 100 notes get 100 different
    // positions, out of time order: note 3 lands at 0.11 of the loop. Position and pitch together
    // repeat after 200 notes.
    for (int i = 0; i < count; ++i)
        userNotes.push_back ({ loopBeats * ((i * 37) % 100) / 100.0, 0.25, 30 + (i * 7) % 40, 127 });

    model.setUserNotes (std::move (userNotes));
}

/** A view as the editor shows it, painted into an image as the window would be. */
struct PaintedView
{
    PaintedView (int numNotes, int numUserNotes)
    {
        fillLine (model, numNotes);
        fillUserNotes (model, numUserNotes);
        view.setSize (viewWidth, viewHeight);
        tick();
    }

    void tick()
    {
        view.timerCallback();
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
    }

    MelodyModel model;
    std::atomic<double> playhead { 0.0 };
    MelodyView view { model, model, playhead };
    juce::Image image { juce::Image::ARGB, viewWidth, viewHeight, true };
};

// Arguments: notes in the line, user-input notes.
void idleTick (benchmark::State& state)
{
    PaintedView painted (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    // Taken after the rig's own first tick, so the counter holds the redraws of the loop alone.
    const int redrawsBefore = painted.view.getLayerRedrawCount();

    for (auto _ : state)
    {
        painted.playhead = painted.playhead + 0.0625;
        painted.tick();
        benchmark::ClobberMemory();
    }

    state.counters["layer_redraws"] = painted.view.getLayerRedrawCount() - redrawsBefore;
}

void repaintAfterLineChanged (benchmark::State& state)
{
    PaintedView painted (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    auto& first = painted.model.notes[0];
    const double pos = first.pos;

    for (auto _ : state)
    {
        // Switching between two positions changes the line on every tick without letting the note
        // drift along the loop.
        first.pos = first.pos == pos ? pos + 0.125 : pos;
        painted.tick();
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK (idleTick)
    ->ArgNames ({ "notes", "user" })
    ->ArgsProduct ({ { 3, 64, 1024 }, { 0, 50, 1000, MelodyModel::maxUserNotes } })
    ->Unit (benchmark::kMillisecond);

BENCHMARK (repaintAfterLineChanged)
    ->ArgNames ({ "notes", "user" })
    ->ArgsProduct ({ { 3, 64, 1024 }, { 0, 50, 1000 } })
    ->Unit (benchmark::kMillisecond);
