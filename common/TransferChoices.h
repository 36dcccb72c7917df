#pragma once
// The user's own choices for transferring quotes into ERP orders, read where the transfer runs and
// shown where they are set, one rule for both.

namespace common {

// Whether a transfer adds an item to the location its line ships from (per-user setting
// Transfer/ItemLocation). A user who never set it gets what the Transfer Options window shows
// ticked: yes; only "False" says no.
bool transferAddsItemLocation();

} // namespace common
