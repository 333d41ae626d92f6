#pragma once

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "support/ServiceTestSupport.h"
#include "support/TestService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrelune_test
{
/** A processor whose service (and update script) is a local one that offers no
    update, and its window, opened and closed as a host does: through
    createEditorIfNeeded, and deleted only after editorBeingDeleted. */
struct EditorFixture
{
    static constexpr const char* generateScript = "/Scripts/tavren_qz4wwpa9_v2.py";

    explicit EditorFixture (TestService::Start start = TestService::Start::listening)
        : service (start)
    {
        service.replyToAll (TestService::Reply::text (""));
    }

    ~EditorFixture() { close(); }

    Editor& open()
    {
        editor = dynamic_cast<Editor*> (processor.createEditorIfNeeded());
        return *editor;
    }

    void close()
    {
        if (editor == nullptr)
            return;

        processor.editorBeingDeleted (editor);
        delete editor;
        editor = nullptr;
    }

    /** A GENERATE click in the open window that the service answers with `reply`;
        runs the loop until the window has taken the outcome in. */
    bool generate (TestService::Reply reply)
    {
        service.queueReply (std::move (reply), generateScript);
        auto& updater = processor.midiUpdater;
        const auto finished = updater.getNumFinishedJobs();
        editor->requestControls.generate();

        if (! pumpMessagesUntil ([&]
                                 { return updater.getNumFinishedJobs() > finished; }))
            return false;

        editor->timerCallback();
        return true;
    }

    void setSetting (const juce::Identifier& name, const juce::var& value)
    {
        processor.uiState.setProperty (name, value, nullptr);
    }

    TestService service;
    Processor processor { serviceAt (service.getBaseUrl()) };
    Editor* editor = nullptr;
};

/** The shown alert's button with this text runs as a click runs it; false when no
    alert shows or it has no such button. */
inline bool clickAlertButton (Editor& editor, const juce::String& text)
{
    auto* alert = editor.alerts.getCurrentAlert();

    if (alert == nullptr || ! editor.alerts.isShowing())
        return false;

    for (int i = 0; i < alert->getNumButtons(); ++i)
    {
        if (alert->getButton (i)->getButtonText() == text)
        {
            alert->getButton (i)->onClick();
            return true;
        }
    }

    return false;
}

/** The shown alert's message; empty while none shows. */
inline juce::String alertMessage (Editor& editor)
{
    auto* alert = editor.alerts.getCurrentAlert();
    return alert != nullptr && editor.alerts.isShowing() ? alert->getMessage() : juce::String();
}
} // namespace ombrelune_test
