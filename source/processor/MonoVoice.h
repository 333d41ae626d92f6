#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The preview's single voice: an oscillator shaped by a short envelope whose
    pitch glides towards the held note, so that legato notes slide instead of
    restarting. Subclasses supply only the oscillator's waveform.

    Everything here runs on the audio thread (or under the synthesiser's lock)
    and never allocates.
*/
class MonoVoice : public juce::SynthesiserVoice
{
public:
    MonoVoice();
    ~MonoVoice() override;

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void setCurrentPlaybackSampleRate (double newRate) override;

    /** Moves the pitch to another note without restarting the envelope or the
        phase. A velocity of 0 keeps the current amplitude. */
    void retargetNote (int midiNoteNumber, float velocity);

    double getPhase() const noexcept { return phase; }
    double getAmplitude() const noexcept { return amplitude; }
    double getCurrentFrequency() const noexcept { return currentFreq; }
    double getTargetFrequency() const noexcept { return targetFreq; }
    double getGlideCoefficient() const noexcept { return glideCoefficient; }
    bool isSounding() const noexcept { return adsr.isActive(); }

protected:
    /** The waveform at a phase in radians, 0 <= phase < 2 pi. */
    using Oscillator = double (*) (double phase);

    /** The render loop shared by every waveform: adds the voice's output to each
        channel of the buffer. */
    void renderOscillator (Oscillator oscillator, juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

private:
    bool canRender() const noexcept;
    void advanceGlide() noexcept;
    void advancePhase (double step) noexcept;
    void silence() noexcept;

    static double frequencyOf (int midiNoteNumber) noexcept;
    static void addToChannels (juce::AudioBuffer<float>& buffer, int sample, float value) noexcept;

    juce::ADSR adsr;
    double phase = 0.0;
    double amplitude = 0.0;
    double currentFreq = 0.0;
    double targetFreq = 0.0;
    double glideCoefficient = 0.0;
    double voiceBpm = 120.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonoVoice)
};
