#pragma once
// The item window's commands as one function of its state.
#include <optional>

namespace itemwindow {

enum class ItemState {
    Empty,  // no item shown: fields cleared and greyed
    New,    // a new item, not stored yet
    Stored, // a stored item
};

struct Commands {
    // Refresh comes on with a stored item and stays as it was otherwise (the window opens with
    // it off): on an empty window or a new item it does nothing harmful. Save and Cancel stay as
    // they were when the window is emptied (the window opens with both off).
    std::optional<bool> refresh;
    bool newItem = false;
    std::optional<bool> save;
    std::optional<bool> cancel;
    bool deleteItem = false;
    bool exportItem = false;
    bool fields = false; // the item fields and Search entries 2 to 5
    bool structureCode = false;
    bool itemFinder = false;
};

// requiredFilled: number, description, structure code, category, account set and a first unit
// are entered. Deleting an item is the administrator's only.
Commands commandsFor(ItemState state, bool requiredFilled, bool admin);

} // namespace itemwindow
