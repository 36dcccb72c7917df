// The detail grid's column widths: the company's default widths, or widths fitted to the texts.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"

#include <QFontMetrics>

// The columns the company's settings switch off stay hidden whatever widths were set; those the
// quota variant leaves out of a fresh grid take their widths like any other.
void frmMain::hideUnusedColumns() {
    for (int col : unusedDetailColumns(false))
        msfgMain->setColWidth(col, 0);
    if (m_detailEditor) m_detailEditor->placeEditor();
}

void frmMain::Default_ColumnWidths() {
    modGeneral::reporter().run("frmMain.Default_ColumnWidths", [&] {
        adodb::Recordset widths = quotedb::open(
            quotedb::text("SELECT ColOrder, ColWidth FROM GridColumns ORDER BY ColOrder"));
        for (; !widths.eof(); widths.moveNext()) {
            const int col = int(runtime::toLong(widths.value("ColOrder"))) - 1;
            if (col < 0 || col >= msfgMain->Cols())
                throw runtime::Error(381, QStringLiteral("Subscript out of range"));
            msfgMain->setColWidth(col, int(runtime::toLong(widths.value("ColWidth"))));
        }
        hideUnusedColumns();
    });
}

// Every column as wide as its widest text (the heading and every row held) and a margin.
void frmMain::Autosize_DetailColumns() {
    ui::HourglassGuard wait;
    modGeneral::reporter().run("frmMain.Autosize_DetailColumns", [&] {
        ui::FlexGrid& grid = *msfgMain;
        QFont font = grid.font();
        font.setBold(false);
        const QFontMetrics metrics(font);
        const bool firstHidden = grid.ColWidth(0) == 0;
        for (int c = 0; c < grid.Cols(); ++c) {
            int widest = 0;
            for (int r = 0; r < grid.Rows(); ++r)
                widest =
                    qMax(widest,
                         Return_TwipsFromPixels(metrics.horizontalAdvance(grid.TextMatrix(r, c))));
            grid.setColWidth(c, c == 0 && firstHidden ? 0 : widest + 150);
        }
        hideUnusedColumns();
    });
}
