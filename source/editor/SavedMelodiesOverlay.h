#pragma once

#include "editor/LibraryNames.h"
#include "model/Melody.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Editor;

/** The Bassline Library browser, laid over the whole window above every control and
    hidden until the library button shows it: a dimmed veil with a table of the
    library, one row per entry, sortable by each column.

    It keeps no copy of the library, only the order in which the table shows it
    (`sortedIndex`), so its owner rebuilds that order after every change of the
    library, a save's merge included (refresh). Choosing a row recalls the entry
    and closes the browser; no row stays selected, so the next choice of the same
    row recalls it again and a selection never outlives the entry it named. A press
    beside the table closes it too.

    Message thread only. */
class SavedMelodiesOverlay : public juce::Component
{
public:
    /** The table's rows: the library in the order of the chosen column. */
    class MelodyTableListBoxModel : public juce::TableListBoxModel
    {
    public:
        enum ColumnIds
        {
            nameColumn = 1,
            scaleColumn = 2,
            barsColumn = 3,
            dateColumn = 4
        };

        MelodyTableListBoxModel (SavedMelodiesOverlay& owner, const juce::Font& tableFont);

        int getNumRows() override;
        void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
        void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
        void sortOrderChanged (int newSortColumnId, bool isForwards) override;
        void selectedRowsChanged (int lastRowSelected) override;

        /** sortedIndex = every library index, in the order of the sort column. */
        void rebuildIndex();
        /** The library index a row shows; -1 for a row outside the library. */
        int libraryIndexAt (int row) const;

        static LibraryNames::Fields displayFields (const Melody& entry);

        Editor* editor;
        juce::Font font;
        juce::Array<int> sortedIndex;
        int sortColumn = dateColumn;
        bool sortForwards = false;

    private:
        /** What one entry is sorted by in the current column. */
        struct SortKey
        {
            int index = 0;
            int bars = 0;
            juce::String text;
        };

        const juce::Array<Melody>& library() const;
        SortKey keyOf (int index) const;
        /** True when the entry of key a comes before that of key b in the current order. */
        bool compareRows (const SortKey& a, const SortKey& b) const;
        void sortIndex();

        SavedMelodiesOverlay& overlay;
    };

    SavedMelodiesOverlay (Editor& owner, const juce::Font& tableFont);
    ~SavedMelodiesOverlay() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The table's order and rows anew from the library, which has changed. */
    void refresh();
    /** Refreshes, then shows the browser above everything, with the keys. */
    void show();
    /** After a row was chosen: no row stays selected, and the browser closes. */
    void closeAfterChoice();

    Editor& editor;
    MelodyTableListBoxModel tableModel;
    juce::TableListBox table;

private:
    void addColumns();
    void setColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavedMelodiesOverlay)
};
