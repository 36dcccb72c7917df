#include "GridEditbox.h"

#include "TeskEditbox.h"

namespace editbox {

ui::CellEditorKind gridEditor() {
    return {[](QWidget* parent) {
                auto* box = new TeskEditbox(parent);
                box->setBorderStyle(TeskEditbox::BorderNone);
                return static_cast<QLineEdit*>(box);
            },
            [](QLineEdit& editor, const ui::GridColumn& column) {
                Q_ASSERT(qobject_cast<TeskEditbox*>(&editor));
                auto& box = static_cast<TeskEditbox&>(editor);
                box.setEditType(column.editType);
                box.setDecimals(column.decimals);
                box.setMaxLength(column.maxLength);
                box.setAlignment((column.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
            },
            [](QLineEdit& editor) { static_cast<TeskEditbox&>(editor).beginVisit(); },
            [](const QLineEdit& editor) {
                return static_cast<const TeskEditbox&>(editor).isCompleting();
            }};
}

} // namespace editbox
