#pragma once
// The boxes that tell a window's user what another workstation did to the document the window
// holds, worded alike for every kind of document.

#include <QString>

namespace modGeneral {

// A window's copy of a document that another workstation wrote after the window read it.
struct StaleCopy {
    QString title;     // the box's title
    QString subject;   // the document as the box names it: "Quote 1001", "The credit note"
    QString refused;   // what became of the change: "it was not saved"
    QString noun;      // what the box calls the stored one: "Quote", "credit note"
    QString lineBreak; // the window's line break
};

// The box of a change refused for that: true when the user chooses to open the stored document
// now, which drops the window's changes; false keeps them in the window.
bool askOpenStored(const StaleCopy& copy);

} // namespace modGeneral
