#pragma once
// The report viewer: a laid-out report on screen at 100 %, in a maximised, modeless window of
// its own for every preview, with a tool bar to print it, page through it, zoom and close it.

#include "platform/reporting/Document.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace reporting {
class ReportView;
}

namespace bvreport {

class frmViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit frmViewer(QWidget* parent = nullptr);

    // Shows the document in a new viewer with the caption; the window deletes itself when
    // closed. False when it could not be shown (the library's box has said why). A print to a
    // file proposes the report file's own name (the caption without one).
    static bool InitializeTTX(reporting::Document document, const QString& caption,
                              const QString& reportFile = QString());
    static bool InitializeCustom(reporting::Document document, const QString& caption,
                                 const QString& reportFile = QString());

    // Asks for a printer and prints every page on it; false when cancelled or not printed.
    bool printReport();
    // Zoom by a step of the zoom list, or to its entry (a percentage, "Page Width",
    // "Whole Page").
    void zoomBy(int steps);
    void zoomTo(const QString& entry);

    reporting::ReportView* caxrViewer;
    QToolBar* tlbViewer;
    QAction *actPrint, *actFirst, *actPrevious, *actNext, *actLast, *actZoomIn, *actZoomOut,
        *actClose;
    QComboBox* cboZoom;
    QLabel* lblPage;

private:
    static bool show(reporting::Document document, const QString& caption, const char* procedure,
                     const QString& reportFile);
    QAction* addCommand(const QString& text, const QString& tip, const QKeySequence& key,
                        std::function<void()> command);
    void showState();
    void fitTo(const QString& entry, int zoom);

    // The fit entry chosen ("Page Width", "Whole Page") and the zoom it gave, shown in the zoom
    // list while that zoom lasts.
    QString m_fitEntry;
    int m_fitZoom = 0;
    QString m_reportName; // the report file's name without its folders and ending
};

} // namespace bvreport
