#include "frmViewer.h"

#include "modGeneral.h"

#include "platform/reporting/ReportView.h"
#include "platform/ui/Modal.h"

namespace bvreport {

frmViewer::frmViewer(QWidget* parent)
    : QMainWindow(parent), caxrViewer(new reporting::ReportView(this)) {
    setObjectName(QStringLiteral("frmViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(caxrViewer);
}

bool frmViewer::show(reporting::Document document, const QString& caption, const char* procedure) {
    return modGeneral::reporter().run(QString::fromLatin1(procedure), false, [&] {
        auto* viewer = new frmViewer; // deletes itself when closed
        viewer->caxrViewer->setDocument(std::move(document));
        viewer->caxrViewer->setZoom(100);
        viewer->setWindowTitle(caption);
        viewer->setWindowState(Qt::WindowMaximized);
        ui::showModeless(*viewer);
        return true;
    });
}

bool frmViewer::InitializeTTX(reporting::Document document, const QString& caption) {
    return show(std::move(document), caption, "frmViewer.InitializeTTX");
}

bool frmViewer::InitializeCustom(reporting::Document document, const QString& caption) {
    return show(std::move(document), caption, "frmViewer.InitializeCustom");
}

} // namespace bvreport
