#include "modGeneral_workstations.h"

#include "platform/ui/MsgBox.h"

namespace modGeneral {

bool askOpenStored(const StaleCopy& copy) {
    const QString& br = copy.lineBreak;
    return ui::MsgBox(
               copy.subject + " was changed on another workstation after you opened it, so " +
                   copy.refused + ": saving it would undo those changes." + br +
                   "Your changes are still in this window." + br + br +
                   "Do you want to open the stored " + copy.noun +
                   " now? The changes in this window are then lost.",
               ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, copy.title) == ui::vbYes;
}

} // namespace modGeneral
