#pragma once
// Quotes opened one after the other in the quote window as an automatic transfer run opens
// them, through the run's own steps: each quote opened while the run's flag is held, the window
// reset between two of them; the last one stays open.
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"

#include <QStringList>

namespace bench {

inline void openAsTheRun(frmMain& w, const QStringList& numbers) {
    g_bolAutoTransfer = true;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0) w.resetAfterRunQuote();
        w.openRunQuote(numbers[i]);
    }
    g_bolAutoTransfer = false;
}

} // namespace bench
