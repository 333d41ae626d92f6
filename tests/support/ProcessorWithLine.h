#pragma once

#include "processor/Processor.h"

#include <initializer_list>

/** A processor whose default bass line is replaced by the given notes, in key 0
    so that note numbers sound as they are. */
struct ProcessorWithLine
{
    explicit ProcessorWithLine (std::initializer_list<Note> notes, int bars = 1)
    {
        auto& model = processor.melodyModel;
        model.clear();
        model.setScaleTransposition (0);
        model.setBars (bars);

        for (const auto& note : notes)
            model.addNote (note);
    }

    Processor processor;
};
