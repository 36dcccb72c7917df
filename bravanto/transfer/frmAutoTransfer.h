#pragma once
// The automatic transfer window: the company's open quotes, the ones chosen for a run, and the
// run that has the quote window open and transfer them one after the other.

#include "platform/ui/ClosingDialog.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QTabWidget;

namespace ui {
class FlexGrid;
}
namespace transfer {
class TransferLog;
}

class frmAutoTransfer : public ui::ClosingDialog {
    Q_OBJECT

public:
    // What the run needs of the quote window.
    struct QuoteWindow {
        // Saves or drops the open quote's changes as the user decides; false keeps the run
        // from starting.
        std::function<bool()> release;
        // Clears the window and opens the quote of that number.
        std::function<void(const QString& number)> open;
        // The Transfer command on the open quote.
        std::function<void()> transfer;
        // Clears the window after a quote.
        std::function<void()> reset;
        // The run is over: no quote follows the last reset.
        std::function<void()> end;
    };

    explicit frmAutoTransfer(QuoteWindow quoteWindow, QWidget* parent = nullptr);
    ~frmAutoTransfer() override;

    // Column 0's marks.
    enum Mark { Selected = 1, NotSelected = 2, Transferred = 6 };

    void Get_OpenQuotes();
    void Select_ImportedQuotes();
    void Send_Message(const QString& message);
    // Toggles the mark of a row (the list's click).
    void flgTransfer_Click(int row);
    void Transfer_Run();
    void Refresh();
    // The run log: the progress lines of the last run, kept as a file in the transfer log
    // folder. View opens it with the desktop's editor, Print hands it to the printer.
    void LogView();
    void LogPrint();
    QString runLogPath() const;

    QTabWidget* sstTransfer = nullptr; // one page, holding the rest
    ui::FlexGrid* flgTransfer = nullptr;
    QListWidget* lstProgress = nullptr;
    QGroupBox* fraQuote = nullptr; // "Order Processing": the counter and the bar
    QLabel* lblQuote = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* pgbTransfer = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuTransfer = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mnuLogView = nullptr;  // hidden; the toolbar's "View Log"
    QAction* mnuLogPrint = nullptr; // hidden; the toolbar's "Print Log"
    QAction* mnuExit = nullptr;
    QVector<int> m_marks; // per grid row; row 0 is the header

protected:
    bool queryUnload(int result) override;

private:
    void setMark(int row, Mark mark);
    void setCount(int count);
    int count() const;
    void enableCommands(bool enabled);
    // The bar paints at once each time its value changes, with whatever else of the window waits
    // to be painted: a run moves it a few times a second, and to its end when it ends.
    void showTransferred(bool now);

    QuoteWindow m_quoteWindow;
    int m_transferred = 0; // quotes of the run sent
    QElapsedTimer m_barShown;
    QList<QAction*> m_commands;
    std::unique_ptr<transfer::TransferLog> m_runLog;
};
