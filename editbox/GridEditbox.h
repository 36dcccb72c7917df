#pragma once
#include "platform/ui/GridEditor.h"

// The grids' floating editor as the program's edit box: a borderless TeskEditbox that takes each
// cell's input kind, decimals, maximum length and alignment from the cell's column.
namespace editbox {

ui::CellEditorKind gridEditor();

} // namespace editbox
