#include "frmViewer.h"

#include "modGeneral.h"

#include "platform/reporting/Printers.h"
#include "platform/reporting/ReportView.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>

namespace bvreport {

namespace {

const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
const QString kPageWidth = QStringLiteral("Page Width");
const QString kWholePage = QStringLiteral("Whole Page");

// The name of the PDF file a print to a file proposes: the report's own name, without what a
// file name cannot hold.
QString pdfName(const QString& reportName) {
    QString name = reportName.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

} // namespace

frmViewer::frmViewer(QWidget* parent)
    : QMainWindow(parent), caxrViewer(new reporting::ReportView(this)),
      tlbViewer(addToolBar(QStringLiteral("Report"))) {
    setObjectName(QStringLiteral("frmViewer"));
    common::setWindowReporter(*this, modGeneral::reporter());
    setWindowTitle(QStringLiteral("Report Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(caxrViewer);
    tlbViewer->setObjectName(QStringLiteral("tlbViewer"));
    tlbViewer->setMovable(false);
    tlbViewer->setToolButtonStyle(Qt::ToolButtonTextOnly);

    actPrint = addCommand(QStringLiteral("Print..."), QStringLiteral("Print the report"),
                          QKeySequence::Print, [this] { printReport(); });
    tlbViewer->addSeparator();
    actFirst =
        addCommand(QStringLiteral("First"), QStringLiteral("First page"),
                   QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { caxrViewer->showPage(0); });
    actPrevious = addCommand(QStringLiteral("Previous"), QStringLiteral("Previous page"),
                             QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                             [this] { caxrViewer->showPage(caxrViewer->currentPage() - 1); });
    lblPage = new QLabel(tlbViewer);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setContentsMargins(6, 0, 6, 0);
    tlbViewer->addWidget(lblPage);
    actNext = addCommand(QStringLiteral("Next"), QStringLiteral("Next page"),
                         QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                         [this] { caxrViewer->showPage(caxrViewer->currentPage() + 1); });
    actLast = addCommand(QStringLiteral("Last"), QStringLiteral("Last page"),
                         QKeySequence(Qt::CTRL | Qt::Key_End),
                         [this] { caxrViewer->showPage(caxrViewer->pageCount() - 1); });
    tlbViewer->addSeparator();
    actZoomOut = addCommand(QStringLiteral("Zoom Out"), QStringLiteral("Smaller"),
                            QKeySequence::ZoomOut, [this] { zoomBy(-1); });
    cboZoom = new QComboBox(tlbViewer);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (int step : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1%").arg(step));
    cboZoom->addItem(kPageWidth);
    cboZoom->addItem(kWholePage);
    cboZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tlbViewer->addWidget(cboZoom);
    connect(cboZoom, &QComboBox::textActivated, this, &frmViewer::zoomTo);
    actZoomIn = addCommand(QStringLiteral("Zoom In"), QStringLiteral("Larger"),
                           QKeySequence::ZoomIn, [this] { zoomBy(1); });
    tlbViewer->addSeparator();
    actClose = addCommand(QStringLiteral("Close"), QStringLiteral("Close the preview"),
                          QKeySequence(Qt::Key_Escape), [this] { close(); });
    connect(caxrViewer, &reporting::ReportView::viewChanged, this, &frmViewer::showState);
    showState();
}

QAction* frmViewer::addCommand(const QString& text, const QString& tip, const QKeySequence& key,
                               std::function<void()> command) {
    QAction* action = tlbViewer->addAction(text);
    action->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                       QStringLiteral(")"));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(command));
    return action;
}

// The page shown, the pages there are and the zoom in the tool bar.
void frmViewer::showState() {
    const int pages = caxrViewer->pageCount();
    const int page = caxrViewer->currentPage();
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(pages ? page + 1 : 0).arg(pages));
    actFirst->setEnabled(page > 0);
    actPrevious->setEnabled(page > 0);
    actNext->setEnabled(page + 1 < pages);
    actLast->setEnabled(page + 1 < pages);
    const QString zoom = QStringLiteral("%1%").arg(caxrViewer->zoom());
    const bool fitted = !m_fitEntry.isEmpty() && m_fitZoom == caxrViewer->zoom();
    const int at = cboZoom->findText(fitted ? m_fitEntry : zoom);
    if (at >= 0) {
        cboZoom->setCurrentIndex(at);
    } else {
        cboZoom->setCurrentIndex(-1);
        cboZoom->setPlaceholderText(zoom);
    }
    actZoomOut->setEnabled(caxrViewer->zoom() > kZoomSteps[0]);
    actZoomIn->setEnabled(caxrViewer->zoom() < std::end(kZoomSteps)[-1]);
}

void frmViewer::zoomBy(int steps) {
    m_fitEntry.clear();
    const int zoom = caxrViewer->zoom();
    if (steps > 0) {
        for (int step : kZoomSteps)
            if (step > zoom) {
                caxrViewer->setZoom(step);
                return;
            }
        return;
    }
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < zoom) {
            caxrViewer->setZoom(*it);
            return;
        }
}

void frmViewer::fitTo(const QString& entry, int zoom) {
    m_fitEntry = entry;
    caxrViewer->setZoom(zoom);
    m_fitZoom = caxrViewer->zoom();
    showState();
}

void frmViewer::zoomTo(const QString& entry) {
    if (entry == kPageWidth) {
        fitTo(entry, caxrViewer->pageWidthZoom());
        return;
    }
    if (entry == kWholePage) {
        fitTo(entry, caxrViewer->wholePageZoom());
        return;
    }
    m_fitEntry.clear();
    bool ok = false;
    const int percent = QString(entry).remove(QLatin1Char('%')).trimmed().toInt(&ok);
    if (ok && percent > 0) caxrViewer->setZoom(percent);
}

bool frmViewer::printReport() {
    const ui::PrintTarget target = ui::choosePrinter(
        this, reporting::printerNames(), reporting::defaultPrinterName(),
        QDir::home().filePath(pdfName(m_reportName.isEmpty() ? windowTitle() : m_reportName)));
    if (!target.chosen()) return false;
    const bool toFile = !target.file.isEmpty();
    auto printer =
        toFile ? reporting::openPdfFile(target.file) : reporting::openPrinter(target.printer);
    if (printer && reporting::printDocument(caxrViewer->document(), *printer)) return true;
    const QString prompt =
        toFile ? QStringLiteral("The report could not be written to \"%1\".\r\nPlease check "
                                "that the folder can be written to and try again.")
                     .arg(QDir::toNativeSeparators(target.file))
               : QStringLiteral("The report could not be printed on \"%1\".\r\nPlease check the "
                                "printer and try again.")
                     .arg(target.printer);
    ui::MsgBox(prompt, ui::vbExclamation, windowTitle());
    return false;
}

bool frmViewer::show(reporting::Document document, const QString& caption, const char* procedure,
                     const QString& reportFile) {
    return modGeneral::reporter().run(QString::fromLatin1(procedure), false, [&] {
        auto* viewer = new frmViewer; // deletes itself when closed
        if (!reportFile.trimmed().isEmpty())
            viewer->m_reportName = QFileInfo(reportFile.trimmed()).completeBaseName();
        viewer->caxrViewer->setDocument(std::move(document));
        viewer->caxrViewer->setZoom(100);
        viewer->setWindowTitle(caption);
        viewer->setWindowState(Qt::WindowMaximized);
        ui::showModeless(*viewer);
        return true;
    });
}

bool frmViewer::InitializeTTX(reporting::Document document, const QString& caption,
                              const QString& reportFile) {
    return show(std::move(document), caption, "frmViewer.InitializeTTX", reportFile);
}

bool frmViewer::InitializeCustom(reporting::Document document, const QString& caption,
                                 const QString& reportFile) {
    return show(std::move(document), caption, "frmViewer.InitializeCustom", reportFile);
}

} // namespace bvreport
