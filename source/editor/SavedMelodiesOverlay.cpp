/*
 * Shows the library as a sortable table and loads the entry whose row is chosen. A row number
 * passes through sortedIndex to a library index and only then to an entry; painting and choosing
 * both take that path through libraryIndexAt. A header click re-sorts the existing indices, while
 * a change of the library needs refresh, which builds them anew. The entries are read live through
 * the editor, so between such a change and the refresh the indices can be out of step, and the
 * range checks cover that gap.
 */
#include "editor/SavedMelodiesOverlay.h"

#include "editor/Editor.h"
#include "editor/widgets/HouseColours.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int rowHeight = 30;
constexpr float cellTextHeight = 16.8f;
/** The panel's border: the rows begin this far inside the table's left edge. */
constexpr int rowInset = 8;
/** A press this far below the table still counts as one on the table. */
constexpr int closeMargin = 20;

// Alpha 0x80 lets about half of the window show through, so the component has to stay non-opaque.
const juce::Colour veil { 0x80000000 };
const juce::Colour panel { 0xff262626 };
const juce::Colour selectedRow { 0xff494949 };
const juce::Colour oddRow { 0xff2a2a2a };

// Together the columns take 150 + 115 + 105 + 120 = 490 pixels, 16 less than the table's width in
// resized.
struct Column
{
    int id;
    const char* title;
    int width;
};

// clang-format off
constexpr Column columns[] = {
    { SavedMelodiesOverlay::MelodyTableListBoxModel::nameColumn,  "Name",  150 },
    { SavedMelodiesOverlay::MelodyTableListBoxModel::scaleColumn, "Scale", 115 },
    { SavedMelodiesOverlay::MelodyTableListBoxModel::barsColumn,  "Bars",  105 },
    { SavedMelodiesOverlay::MelodyTableListBoxModel::dateColumn,  "Date",  120 },
};
// clang-format on
} // namespace

//==============================================================================
SavedMelodiesOverlay::MelodyTableListBoxModel::MelodyTableListBoxModel (SavedMelodiesOverlay& owner, const juce::Font& tableFont)
    : editor (&owner.editor),
      font (tableFont),
      overlay (owner)
{
}

// Follows the editor's pointer on each call, so the model holds no reference that could go stale.
// The library must exist before the overlay is built, because its constructor already calls
// rebuildIndex.
const juce::Array<Melody>& SavedMelodiesOverlay::MelodyTableListBoxModel::library() const
{
    return *editor->savedMelodies;
}

// Counts the library, not sortedIndex. If an entry was added without a refresh, the extra row has
// no index yet and paints no text.
int SavedMelodiesOverlay::MelodyTableListBoxModel::getNumRows()
{
    return library().size();
}

// Checks the row against the order first, then the stored index against the library. If the
// library shrank from 5 entries to 3 and no refresh has run, a row that still holds index 4 gives
// -1 instead of a read past the end.
int SavedMelodiesOverlay::MelodyTableListBoxModel::libraryIndexAt (int row) const
{
    if (! juce::isPositiveAndBelow (row, sortedIndex.size()))
        return -1;

    const auto index = sortedIndex.getUnchecked (row);
    return juce::isPositiveAndBelow (index, library().size()) ? index : -1;
}

void SavedMelodiesOverlay::MelodyTableListBoxModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    // Even rows, row 0 included, stay unpainted and show the table's own background; a selected
    // row is filled whatever its number.
    if (! rowIsSelected && rowNumber % 2 == 0)
        return;

    g.setColour (rowIsSelected ? selectedRow : oddRow);
    // The fill stops 7 pixels short of the right edge: at a width of 490 it runs from 8 to 483.
    g.fillRect (rowInset, 0, width - 15, height);
}

void SavedMelodiesOverlay::MelodyTableListBoxModel::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    const auto index = libraryIndexAt (rowNumber);

    if (index < 0)
        return;

    // Read in place: a copy would copy the entry's notes for every cell painted.
    const auto& entry = library().getReference (index);
    juce::String text;

    // Only the bars are taken from a field of their own; name, scale and date are all split out of
    // the entry's name. An unknown column id leaves the text empty.
    if (columnId == barsColumn)
    {
        text = juce::String (entry.bars);
    }
    else if (columnId == nameColumn || columnId == scaleColumn || columnId == dateColumn)
    {
        const auto fields = displayFields (entry);
        text = columnId == nameColumn ? fields.name : (columnId == scaleColumn ? fields.scale : fields.date);
    }

    g.setColour (juce::Colours::white);
    g.setFont (font.withHeight (cellTextHeight));
    g.drawText (text, 0, 0, width, height, juce::Justification::centred, true);
}

LibraryNames::Fields SavedMelodiesOverlay::MelodyTableListBoxModel::displayFields (const Melody& entry)
{
    return LibraryNames::displayFields (entry.name);
}

//==============================================================================
void SavedMelodiesOverlay::MelodyTableListBoxModel::rebuildIndex()
{
    sortedIndex.clearQuick();
    sortedIndex.ensureStorageAllocated (library().size());

    // Starts from library order, so that after the stable sort entries with equal keys stand in
    // the order the library has them.
    for (int i = 0; i < library().size(); ++i)
        sortedIndex.add (i);

    sortIndex();
}

// The library is unchanged here, so the indices are only rearranged and a repaint is enough.
// Entries that tie in the new column keep the order the previous sort gave them.
void SavedMelodiesOverlay::MelodyTableListBoxModel::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    sortColumn = newSortColumnId;
    sortForwards = isForwards;
    sortIndex();
    overlay.table.repaint();
}

// An index outside the library still gets a key, with 0 bars and an empty text, so sortIndex
// writes back as many rows as it read. The date column needs no text, since it is ordered by
// index.
SavedMelodiesOverlay::MelodyTableListBoxModel::SortKey SavedMelodiesOverlay::MelodyTableListBoxModel::keyOf (int index) const
{
    SortKey key;
    key.index = index;

    if (! juce::isPositiveAndBelow (index, library().size()))
        return key;

    const auto& entry = library().getReference (index);
    key.bars = entry.bars;

    if (sortColumn == nameColumn)
        key.text = displayFields (entry).name;
    else if (sortColumn == scaleColumn)
        key.text = displayFields (entry).scale;

    return key;
}

// Descending order swaps the operands instead of negating the result. Equal keys must compare
// false both ways, as std::stable_sort requires: 4 bars against 4 is false in either direction.
// For 8 against 2 in descending order the test becomes 2 < 8, which is true, so 8 comes first.
bool SavedMelodiesOverlay::MelodyTableListBoxModel::compareRows (const SortKey& a, const SortKey& b) const
{
    const auto& first = sortForwards ? a : b;
    const auto& second = sortForwards ? b : a;

    switch (sortColumn)
    {
        // The position in the library stands in for the date, whose text is not compared.
        // Descending order of three entries gives 2, 1, 0.
        case dateColumn:
            return first.index < second.index;
        case barsColumn:
            return first.bars < second.bars;
        case nameColumn:
        case scaleColumn:
            return first.text.compareIgnoreCase (second.text) < 0;
        // Without a known sort column all rows count as equal, and the stable sort leaves them
        // where they are.
        default:
            return false;
    }
}

void SavedMelodiesOverlay::MelodyTableListBoxModel::sortIndex()
{
    if (sortedIndex.isEmpty())
        return;

    // Each entry's key is read once: a name's fields take a split into words, which
    // a comparison for every pair would repeat about twenty times an entry.
    std::vector<SortKey> keys;
    keys.reserve ((size_t) sortedIndex.size());

    for (const auto index : sortedIndex)
        keys.push_back (keyOf (index));

    std::stable_sort (keys.begin(), keys.end(), [this] (const SortKey& a, const SortKey& b)
                      { return compareRows (a, b); });

    // There is one key for each row, so the unchecked writes stay within sortedIndex.
    for (size_t row = 0; row < keys.size(); ++row)
        sortedIndex.setUnchecked ((int) row, keys[row].index);
}

// Runs a second time within one choice: closeAfterChoice deselects the rows, which makes the list
// box report the change with row -1. The index check ends that inner call before it can load
// anything.
void SavedMelodiesOverlay::MelodyTableListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    const auto index = libraryIndexAt (lastRowSelected);

    if (index < 0)
        return;

    editor->loadLibraryEntry (library().getReference (index));
    editor->updateUndoRedoButtons();
    overlay.closeAfterChoice();
}

//==============================================================================
SavedMelodiesOverlay::SavedMelodiesOverlay (Editor& owner, const juce::Font& tableFont)
    : editor (owner),
      tableModel (*this, tableFont),
      table ("Saved Melodies List", &tableModel)
{
    // Members are built in the order of their declaration, which matters here: the model's
    // constructor reads owner.editor, and the table is handed the model's address. Keep editor,
    // tableModel and table in that order in the class.
    tableModel.rebuildIndex();
    table.setRowHeight (rowHeight);
    setOpaque (false);
    addColumns();
    setColours();
    addAndMakeVisible (table);
}

SavedMelodiesOverlay::~SavedMelodiesOverlay()
{
    // Detaches the model first, so that the table cannot call into it while both are being torn
    // down.
    table.setModel (nullptr);
}

void SavedMelodiesOverlay::addColumns()
{
    auto& header = table.getHeader();

    // Fixed widths: the panel is drawn around exactly these.
    for (const auto& column : columns)
        header.addColumn (column.title, column.id, column.width, column.width, column.width, juce::TableHeaderComponent::defaultFlags);

    // Must agree with the initial sortColumn and sortForwards of the model, because rebuildIndex
    // has already sorted by those; otherwise the header's arrow would not match the rows.
    header.setSortColumnId (MelodyTableListBoxModel::dateColumn, false);
}

void SavedMelodiesOverlay::setColours()
{
    auto& header = table.getHeader();
    header.setColour (juce::TableHeaderComponent::backgroundColourId, juce::Colour (0xff2d2d2d));
    header.setColour (juce::TableHeaderComponent::textColourId, HouseColours::accentStart);
    header.setColour (juce::TableHeaderComponent::outlineColourId, juce::Colours::transparentBlack);
    header.setColour (juce::TableHeaderComponent::highlightColourId, HouseColours::faintWhite);

    table.setColour (juce::ListBox::backgroundColourId, panel);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    table.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff404040));
    table.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff606060));
    table.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff404040));
}

void SavedMelodiesOverlay::resized()
{
    // The size is fixed; only the position follows the window. In 1000 x 600 the table spans x 245
    // to 751 and y 100 to 493.
    table.setBounds (getWidth() / 2 - 255, getHeight() / 2 - 200, 506, 393);
}

void SavedMelodiesOverlay::paint (juce::Graphics& g)
{
    g.fillAll (veil);

    const auto area = table.getBounds();
    // Leaves a one-pixel gradient line around the panel drawn next. For a table from y 100 to 493
    // the frame runs from 99 to 502 and the panel from 100 to 501.
    const auto frame = juce::Rectangle<int> (area.getX() - 1, area.getY() - 1, area.getWidth() + 2, area.getHeight() + 10).toFloat();
    g.setGradientFill (juce::ColourGradient (HouseColours::accentStart, frame.getX(), frame.getCentreY(), HouseColours::accentEnd, frame.getRight(), frame.getCentreY(), false));
    g.fillRect (frame);

    g.setColour (panel);
    g.fillRect (area.getX(), area.getY(), area.getWidth(), area.getHeight() + rowInset);
}

void SavedMelodiesOverlay::paintOverChildren (juce::Graphics& g)
{
    // Covers the rows' left edge, so that the panel's border runs down beside them.
    const auto area = table.getBounds();
    // The strip starts below the header, which keeps its full width.
    const auto headerHeight = table.getHeader().getHeight();
    g.setColour (panel);
    g.fillRect (area.getX(), area.getY() + headerHeight, rowInset, area.getHeight() - headerHeight);
}

void SavedMelodiesOverlay::mouseDown (const juce::MouseEvent& event)
{
    // Trimming by a negative amount extends the bottom edge: a table ending at y 493 accepts
    // presses down to 512. The overlay is only hidden, so show can bring it back.
    if (! table.getBounds().withTrimmedBottom (-closeMargin).contains (event.getPosition()))
        setVisible (false);
}

//==============================================================================
void SavedMelodiesOverlay::refresh()
{
    // The order comes first because updateContent asks the model for its rows. The repaint is
    // still needed when the row count is the same but the entries behind the rows differ.
    tableModel.rebuildIndex();
    table.updateContent();
    table.repaint();
}

void SavedMelodiesOverlay::show()
{
    refresh();
    setVisible (true);
    toFront (true);
}

void SavedMelodiesOverlay::closeAfterChoice()
{
    table.deselectAllRows();
    setVisible (false);
}
