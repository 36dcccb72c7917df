// The item window's command table.
#include "ItemState.h"

namespace itemwindow {

// Each case sets only what differs from the defaults in Commands. An optional left unset tells
// applyState() to leave that control alone: Empty sets none of refresh, save and cancel, so all
// three stay as they were.
Commands commandsFor(ItemState state, bool requiredFilled, bool admin) {
    Commands c;
    switch (state) {
    case ItemState::Empty:
        c.newItem = true;
        c.itemFinder = true;
        break;
    case ItemState::New:
        c.save = requiredFilled;
        c.cancel = true;
        c.fields = true;
        c.structureCode = true;
        break;
    case ItemState::Stored:
        c.refresh = true;
        c.newItem = true;
        c.save = requiredFilled;
        c.cancel = false;
        c.deleteItem = admin;
        c.exportItem = true;
        c.fields = true;
        c.itemFinder = true;
        break;
    }
    return c;
}

} // namespace itemwindow
