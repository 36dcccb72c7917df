/*
 * Lets the user pick a folder from a tree of the file system. A caller sets the prompts, the root
 * and the preselected folder, then calls Browse, which places the window, runs it modally and says
 * whether a folder was taken. The tree's current row is the live choice; m_selected and m_taken
 * hold the outcome, set by OK and cleared by reject. A small menu, opened by mouse or keys, shows
 * the help text of the control it was opened on.
 */
#include "frmBrowseDlg.h"

#include "modDBSetup.h"

#include "platform/ui/Modal.h"
#include "platform/ui/QuietFileIcons.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QWhatsThis>

frmBrowseDlg::frmBrowseDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBrowseDlg"));
    setWindowTitle(QStringLiteral("Browse For Folder"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    labPrompt1 =
        new QLabel(QStringLiteral("Select the folder where you want to begin the search."), this);
    labPrompt1->setWordWrap(true);
    labPrompt1->setGeometry(11, 11, 240, 33);
    labPrompt2 = new QLabel(this);
    labPrompt2->setGeometry(11, 44, 240, 20);
    labPrompt2->hide();

    m_model = new QFileSystemModel(this);
    // Folders only, with icons that read no file: a look into a file can block on special
    // files (/proc) and drops SQLite's locks on a database in use.
    m_icons = std::make_unique<ui::QuietFileIcons>();
    m_model->setIconProvider(m_icons.get());
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The model starts to read folders only once it has a root path; what the tree shows as its
    // top is set apart from this, in setRootFolder.
    m_model->setRootPath(QDir::rootPath());
    FTV1 = new QTreeView(this);
    FTV1->setModel(m_model);
    // Column 0 is the name. The others, such as size and date, are hidden, which leaves a plain
    // folder tree.
    for (int column = 1; column < m_model->columnCount(); ++column)
        FTV1->hideColumn(column);
    FTV1->header()->hide();
    FTV1->setGeometry(10, 43, 298, 208);
    FTV1->setContextMenuPolicy(Qt::CustomContextMenu);

    gkbOK = modDBSetup::newButton(this, QStringLiteral("O&K"));
    gkbOK->setGeometry(168, 270, 65, 25);
    gkbCancel = modDBSetup::newButton(this, QStringLiteral("&Cancel"));
    gkbCancel->setToolTip(QStringLiteral("Cancel Database Setup"));
    gkbCancel->setGeometry(240, 270, 65, 25);

    mnuContext = new QMenu(this);
    QAction* whatsThis = mnuContext->addAction(QStringLiteral("&What's This?"));
    connect(whatsThis, &QAction::triggered, this, [this] { mnuContextWhatsThis_Click(); });

    for (QWidget* control : {static_cast<QWidget*>(FTV1), static_cast<QWidget*>(gkbOK),
                             static_cast<QWidget*>(gkbCancel)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // Each connection captures its own control, so the menu knows whose help to show.
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control] { Show_ContextMenu(control); });
    }
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });
    modDBSetup::Set_ButtonStyle(*this);
}

// The model is a child of the dialog and would otherwise be deleted by the base class, after the
// member m_icons had already released the icon provider it points to.
frmBrowseDlg::~frmBrowseDlg() {
    // The model goes before the icons it uses.
    delete m_model;
}

QString frmBrowseDlg::Prompt1() const {
    return labPrompt1->text();
}
void frmBrowseDlg::setPrompt1(const QString& text) {
    labPrompt1->setText(text);
}
void frmBrowseDlg::setPrompt2(const QString& text) {
    labPrompt2->setText(text);
}

void frmBrowseDlg::setShowPrompt2(bool show) {
    m_showPrompt2 = show;
    // The second prompt takes the strip from 44 to 64, so the tree starts at 67 instead of 43. Its
    // bottom is 251 either way: 67 + 184 or 43 + 208.
    labPrompt2->setVisible(show);
    // The tree's bottom stays where it is.
    if (show)
        FTV1->setGeometry(10, 67, 298, 184);
    else
        FTV1->setGeometry(10, 43, 298, 208);
}

void frmBrowseDlg::setRootFolder(const QString& path) {
    m_rootFolder = path;
    // Folders above this index are out of the user's reach in the tree. An empty path shows the
    // whole file system.
    FTV1->setRootIndex(m_model->index(path.isEmpty() ? QDir::rootPath() : path));
}

void frmBrowseDlg::setPreSelectedFolder(const QString& path) {
    // Only remembered here; the tree moves to it at the next Browse.
    m_preSelected = path;
}

QString frmBrowseDlg::FolderString(int n) const {
    return n == 0 ? QDir::rootPath() : QString();
}

QString frmBrowseDlg::currentFolder() const {
    return m_model->filePath(FTV1->currentIndex());
}

void frmBrowseDlg::setCurrentFolder(const QString& path) {
    const QModelIndex index = m_model->index(QDir::cleanPath(path));
    // A path the model cannot find leaves the current row as it was.
    if (!index.isValid()) return;
    FTV1->setCurrentIndex(index);
    // Scrolling to a row also expands the folders above it, so a deep folder becomes visible in a
    // collapsed tree.
    FTV1->scrollTo(index);
}

bool frmBrowseDlg::Browse() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With an owner whose frame starts at (100, 50) the window goes to (176, 126). An owner partly
    // off the left or top edge can give a negative position, which the next two lines raise to 0.
    QPoint at = m_owner ? m_owner->frameGeometry().topLeft() + QPoint(76, 76) : QPoint(73, 76);
    at.setX(qMax(0, at.x()));
    at.setY(qMax(0, at.y()));
    resize(324, 331);
    // Past an edge of the screen the window ends flush with it.
    const QSize outer = frameGeometry().size();
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    // On a screen ending at 1920, a window 324 wide meant for 1700 would end at 2024, so it moves
    // to 1596. The qMax keeps the left edge in view when the window is wider than the screen.
    if (at.x() + outer.width() > right) at.setX(qMax(0, right - outer.width()));
    if (at.y() + outer.height() > bottom) at.setY(qMax(0, bottom - outer.height()));
    move(at);

    // Collapsing must come before the preselected folder is set, or it would fold away the branch
    // that was just opened.
    FTV1->collapseAll();
    m_selected.clear();
    // The form can be used for several Browse calls, so the outcome of the last one is cleared
    // before the window shows.
    m_taken = false;
    if (!m_preSelected.isEmpty()) setCurrentFolder(m_preSelected);
    ui::showModal(*this);
    return m_taken;
}

void frmBrowseDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FTV1->setFocus();
}

void frmBrowseDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+F10 stands in for a right click on the control that has the focus, or on the tree
        // when none has it. The key is not passed on to the dialog.
        Show_ContextMenu(focusWidget() ? focusWidget() : FTV1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmBrowseDlg::gkbOK_Click() {
    m_selected = currentFolder();
    // With no current row the path is empty: the dialog still closes as Accepted, but Browse
    // returns false. Callers should go by that result.
    m_taken = !m_selected.isEmpty();
    hide();
    done(Accepted);
}

void frmBrowseDlg::gkbCancel_Click() {
    reject();
}

// Cancel, Escape and the title bar's close button all come through here, so each of them leaves no
// folder selected.
void frmBrowseDlg::reject() {
    m_selected.clear();
    m_taken = false;
    QDialog::reject();
}

// The menu opens at the mouse, also when it was asked for by keys.
void frmBrowseDlg::Show_ContextMenu(QWidget* control) {
    // The menu's action carries no control of its own, so the one asked about is kept here until
    // "What's This?" is chosen.
    m_contextControl = control;
    mnuContext->popup(QCursor::pos());
}

void frmBrowseDlg::mnuContextWhatsThis_Click() {
    if (m_contextControl)
        QWhatsThis::showText(m_contextControl->mapToGlobal(QPoint(0, 0)),
                             m_contextControl->whatsThis(), m_contextControl);
    m_contextControl.clear();
}
