#pragma once
// The report viewer: a laid-out report on screen at 100 %, in a maximised, modeless window of
// its own for every preview.

#include "platform/reporting/Document.h"

#include <QMainWindow>

namespace reporting {
class ReportView;
}

namespace bvreport {

class frmViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit frmViewer(QWidget* parent = nullptr);

    // Shows the document in a new viewer with the caption; the window deletes itself when
    // closed. False when it could not be shown (the library's box has said why).
    static bool InitializeTTX(reporting::Document document, const QString& caption);
    static bool InitializeCustom(reporting::Document document, const QString& caption);

    reporting::ReportView* caxrViewer;

private:
    static bool show(reporting::Document document, const QString& caption, const char* procedure);
};

} // namespace bvreport
