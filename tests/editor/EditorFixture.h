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

    void setSetting (const juce::Identifier& name, const juce::var& value)
    {
        processor.uiState.setProperty (name, value, nullptr);
    }

    TestService service;
    Processor processor { serviceAt (service.getBaseUrl()) };
    Editor* editor = nullptr;
};
} // namespace ombrelune_test
