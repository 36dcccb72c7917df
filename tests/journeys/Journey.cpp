/*
 * Plays a person at the program's windows: User sends mouse and key events and answers modal
 * windows, and JourneyTest prepares a demo copy, starts the program and ends it. A journey queues
 * the window it expects before the action that brings it up. A repeating timer and settle() both
 * look for the active modal window and compare it with the front of that queue. Steps that cannot
 * be done are recorded as test failures without stopping the journey, so callers have to check
 * returned pointers and results themselves.
 */
#include "Journey.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/frmLogin.h"
#include "bravanto/shell/modGeneral_start.h"
#include "bravanto/shell/modStart.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedResponder.h"
#include "roravado/frmRORavado.h"
#include "tests/common/TextFit.h"
#include "vevovado/frmVEVovado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace journey {
namespace {

constexpr int kWatchMs = 15;

QString describe(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window))
        return QStringLiteral("box \"%1\": %2").arg(box->windowTitle(), box->text());
    return QStringLiteral("window %1 \"%2\"")
        .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

// The menus from the menu bar down to the one holding the entry; empty when no menu bar leads
// to it (an entry of pop-up menus only).
QList<QMenu*> menuPath(QAction* entry) {
    // Climbs from the entry towards the bar. For File > Export > PDF, the holder of PDF is Export,
    // whose own action sits in File; the inner call returns {File} and Export is appended, giving
    // {File, Export}. An entry shown in several menus takes the first one that leads to a bar.
    for (QObject* o : entry->associatedObjects()) {
        auto* holder = qobject_cast<QMenu*>(o);
        if (!holder) continue;
        for (QObject* up : holder->menuAction()->associatedObjects())
            if (qobject_cast<QMenuBar*>(up)) return {holder};
        QList<QMenu*> path = menuPath(holder->menuAction());
        if (!path.isEmpty()) return path << holder;
    }
    return {};
}

// Not null for the first menu of a menuPath() result, which begins with a menu found in a bar.
QMenuBar* menuBarOf(QMenu* top) {
    for (QObject* o : top->menuAction()->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(o)) return bar;
    return nullptr;
}

} // namespace

// ---- User.

User::User(const QString& pictureFolder)
    : m_folder(pictureFolder), m_alive(std::make_shared<bool>(true)) {
    // Pictures of an earlier run go first, so that the folder shows this run only.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    // The timer has no receiver object whose end would cancel it, so it may fire after this User
    // is gone. The lambda holds only a weak pointer: lock() gives null once m_alive is released,
    // and nothing of the object is touched.
    QTimer::singleShot(kWatchMs, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) watch();
    });
}

// What is still queued at the end fails the test. TearDown() closes the windows and settles first,
// so a box that comes up on closing can still meet its expectation.
User::~User() {
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "expected, never came up: " << e.what.toStdString();
}

QStringList User::boxTitles() const {
    QStringList titles;
    for (const SeenBox& b : m_boxes)
        titles << b.title;
    return titles;
}

void User::watch() {
    // The next look is booked first: a window handled now may open others inside its own loop.
    QTimer::singleShot(kWatchMs, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) watch();
    });
    lookForModal();
}

void User::lookForModal() {
    // A window is forgotten once it is hidden or deleted, so the same object shown again counts as
    // a new one.
    m_handled.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || m_handled.contains(modal)) return;
    // Noted before it is handled: handle() runs events, and a look that comes meanwhile would
    // otherwise handle the same window a second time.
    m_handled << modal;
    handle(*modal);
}

// Only the front of the queue is compared, so expectations must be queued in the order the windows
// come up.
void User::handle(QWidget& modal) {
    // The action may delete the window; the guarded pointer then turns null and the checks after
    // it stay valid.
    QPointer<QWidget> guard(&modal);
    auto* box = qobject_cast<QMessageBox*>(&modal);
    const bool expected = !m_expected.empty() && m_expected.front().matches(modal);
    if (box) m_boxes.append({box->windowTitle(), box->text(), expected});
    if (!expected) {
        // Standing handlers come second to the queue. The first that matches acts and stays for
        // later windows; no picture is taken and nobody waits for the window to close.
        for (const Expected& standing : m_standing)
            if (standing.matches(modal)) {
                standing.act(modal);
                return;
            }
        picture(QStringLiteral("unexpected"), &modal);
        ADD_FAILURE() << "nobody expected the " << describe(modal).toStdString()
                      << (m_expected.empty()
                              ? std::string()
                              : "; expected: " + m_expected.front().what.toStdString());
        closeUnexpected(modal);
        return;
    }
    // Taken out of the queue before it acts. The action may bring up a further modal window,
    // handled inside this call, and that one has to meet the next expectation.
    Expected next = std::move(m_expected.front());
    m_expected.pop_front();
    picture(next.what, &modal);
    next.act(modal);
    // A window still up after five seconds is reported and closed, since the program would
    // otherwise stay in its modal loop.
    if (guard && guard->isVisible() &&
        !waitFor([&] { return !guard || !guard->isVisible(); }, 5000)) {
        ADD_FAILURE() << "left open by the journey: " << describe(*guard).toStdString();
        closeUnexpected(*guard);
    }
}

// A box is left by the button set for Escape, else the default one, else the first, so the program
// gets an answer it knows. Other dialogs are rejected, plain windows closed.
void User::closeUnexpected(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        QAbstractButton* button = box->escapeButton();
        if (!button) button = box->defaultButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
        if (button) button->click();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->reject();
        return;
    }
    modal.close();
}

// An empty title accepts any message box. The text and the title are written only when the box is
// answered, so the variables behind the pointers must live until then; either may be null.
void User::expectBox(const QString& title, int standardButton, QString* text, QString* shownTitle) {
    const auto matches = [title](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        return box && (title.isEmpty() || box->windowTitle() == title);
    };
    const auto answer = [this, standardButton, text, shownTitle](QWidget& w) {
        // The cast holds because handle() runs the action only on a window that the matching
        // function accepted.
        auto* box = static_cast<QMessageBox*>(&w);
        if (text) *text = box->text();
        if (shownTitle) *shownTitle = box->windowTitle();
        QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton));
        // Nothing is clicked then, so handle() waits its five seconds, reports the box as left
        // open and closes it.
        if (!button) {
            ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString()
                          << "\" has not that button";
            return;
        }
        click(button);
    };
    m_expected.push_back({QStringLiteral("box \"%1\"").arg(title), matches, answer});
}

void User::expectWindow(const char* className, Act act) {
    // Copied, because the name is compared later, when the caller's text may be gone. inherits()
    // accepts derived classes too and wants the name with its namespace.
    const QByteArray name(className);
    m_expected.push_back({QStringLiteral("window %1").arg(QString::fromLatin1(name)),
                          [name](QWidget& w) { return w.inherits(name.constData()); },
                          std::move(act)});
}

// Clearing the queue keeps an expectation that was missed in this step from blocking the next
// step's windows at the front, and from being reported again by the destructor.
void User::checkpoint(const QString& step) {
    for (const Expected& e : m_expected)
        ADD_FAILURE() << step.toStdString()
                      << ": expected, never came up: " << e.what.toStdString();
    m_expected.clear();
}

void User::whenever(const char* className, Act act) {
    const QByteArray name(className);
    m_standing.append({QStringLiteral("window %1").arg(QString::fromLatin1(name)),
                       [name](QWidget& w) { return w.inherits(name.constData()); },
                       std::move(act)});
}

void User::click(QAbstractButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "no button to click: "
                      << (button ? button->text().toStdString() : std::string("(none)"))
                      << (button && !button->isEnabled() ? " (disabled)" : "");
        return;
    }
    // An option or a check box takes a click only on its mark or its text, which may be far
    // shorter than the box: the user clicks the mark.
    QPoint at = button->rect().center();
    // A check box 200 wide has its centre at x 99 and is clicked at x 8; one only 10 wide is
    // clicked at its centre, x 4.
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
        at.setX(std::min(at.x(), 8));
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void User::clickAt(QWidget* widget, const QPoint& point) {
    activate(widget->window());
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
}

void User::activate(QWidget* window) {
    // Menus and tool tips are top-level windows of their own, but they are no place to return to.
    if (!window || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) return;
    // Not noted while a modal window is up, so m_lastWindow stays the window that keyTarget() goes
    // back to afterwards.
    if (!QApplication::activeModalWidget()) m_lastWindow = window;
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    // Activation comes with later events; keys sent before that would go to the window active
    // until then.
    waitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

// Where keys go: the focus of the modal window on top, else of the active window. A window
// manager gives the activation back to the window worked in when a modal window closes; here
// the user does.
QWidget* User::keyTarget() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    QWidget* active = QApplication::activeWindow();
    // A menu that has just closed may still be the active window, so a popup counts as none.
    const bool gone = !active || !active->isVisible() || active->windowType() == Qt::Popup;
    if (gone && m_lastWindow && m_lastWindow->isVisible()) activate(m_lastWindow);
    // May be null when no window is active; type() and key() report that.
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

void User::doubleClickAt(QWidget* widget, const QPoint& point) {
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
}

void User::typeInto(QLineEdit* box, const QString& text) {
    if (!box || !box->isVisible() || !box->isEnabled()) {
        ADD_FAILURE() << "no box to type into: " << (box ? box->objectName().toStdString() : "");
        return;
    }
    clickAt(box, box->rect().center());
    // End, then Shift+Home, selects the whole text whatever the cursor's place, so the new text
    // replaces the old. It all goes by key events because setText() would not emit textEdited.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    if (box->hasSelectedText()) QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void User::type(const QString& text) {
    QWidget* target = keyTarget();
    if (!target) {
        ADD_FAILURE() << "nothing has the focus to type \"" << text.toStdString() << "\" into";
        return;
    }
    QTest::keyClicks(target, text);
}

void User::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = keyTarget();
    if (!target) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void User::menu(QAction* entry) {
    const QList<QMenu*> path = entry ? menuPath(entry) : QList<QMenu*>();
    if (path.isEmpty()) {
        ADD_FAILURE() << "the entry is in no menu of a menu bar: "
                      << (entry ? entry->text().toStdString() : std::string("(none)"));
        return;
    }
    QMenuBar* bar = menuBarOf(path.first());
    // Opened as a click opens it: the menus say what they hold when they show.
    QAction* top = path.first()->menuAction();
    if (!top->isVisible() || !top->isEnabled()) {
        ADD_FAILURE() << "the menu " << top->text().toStdString() << " cannot be opened";
        return;
    }
    clickAt(bar, bar->actionGeometry(top).center());
    // Each round waits for menu i and clicks what leads on. With {File, Export} and the entry PDF,
    // round 0 waits for File and clicks Export, round 1 waits for Export and clicks PDF.
    for (int i = 0; i < path.size(); ++i) {
        QMenu* menu = path[i];
        if (!waitFor([menu] { return menu->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the menu " << menu->title().toStdString() << " did not open";
            return;
        }
        QAction* next = i + 1 < path.size() ? path[i + 1]->menuAction() : entry;
        // Asked only now that the menu is open, because a menu may enable or hide its entries as
        // it shows.
        if (!next->isVisible() || !next->isEnabled()) {
            ADD_FAILURE() << "the entry " << next->text().toStdString() << " of "
                          << menu->title().toStdString() << " is "
                          << (next->isVisible() ? "disabled" : "not shown");
            // An open popup would take the mouse clicks of the following steps.
            for (QMenu* open : path)
                open->hide();
            return;
        }
        const QPoint at = menu->actionGeometry(next).center();
        if (i + 1 < path.size()) {
            QTest::mouseMove(menu, at);
            clickAt(menu, at);
        } else {
            clickAt(menu, at);
        }
    }
    settle();
}

void User::toolButton(QToolBar* bar, QAction* action) {
    // The bar shows an action through a widget of its own. One that did not fit into the bar has
    // no visible button and is reported.
    QWidget* button = bar ? bar->widgetForAction(action) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "no tool bar button for "
                      << (action ? action->text().toStdString() : std::string("(none)"));
        return;
    }
    clickAt(button, button->rect().center());
}

void User::clickCell(ui::FlexGrid* grid, int row, int col) {
    // Scrolling comes first, as the cell's rectangle depends on the scroll position. The rectangle
    // is in the grid's coordinates and is mapped to the area that takes the click.
    grid->scrollToCell(row, col);
    settle();
    const QRect cell = grid->cellRect(row, col);
    clickAt(grid->cellArea(), grid->cellArea()->mapFrom(grid, cell.center()));
}

// Finds the first row with a cell equal to rowText, clicks it and presses Select. A null search
// takes the rows as they stand; an empty but not null one clears the search box and presses Find.
bool User::pick(QWidget& finder, const QString& search, const QString& rowText) {
    QLineEdit* searchBox = nullptr;
    QAbstractButton* find = nullptr;
    QAbstractButton* select = nullptr;
    QAbstractButton* cancel = nullptr;
    ui::FlexGrid* grid = nullptr;
    // Both kinds of finder have the same controls, so the rest works on either.
    if (auto* erp = qobject_cast<roravado::frmRORavado*>(&finder)) {
        searchBox = erp->txtSearch;
        find = erp->gkbFind;
        select = erp->gkbSelect;
        cancel = erp->gkbCancel;
        grid = erp->FinderGrid;
    } else if (auto* own = qobject_cast<frmVEVovado*>(&finder)) {
        searchBox = own->txtSearch;
        find = own->gkbFind;
        select = own->gkbSelect;
        cancel = own->gkbCancel;
        grid = own->flgFinder;
    } else {
        ADD_FAILURE() << "not a finder: " << describe(finder).toStdString();
        return false;
    }
    if (!search.isNull()) {
        typeInto(searchBox, search);
        click(find);
        settle();
    }
    // Starts below the fixed rows, so a heading is never picked. Cells are trimmed before the
    // comparison, rowText is not.
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        for (int col = 0; col < grid->Cols(); ++col)
            if (grid->TextMatrix(row, col).trimmed() == rowText) {
                clickCell(grid, row, col);
                picture(QStringLiteral("picked ") + rowText, &finder);
                click(select);
                return true;
            }
    picture(QStringLiteral("not found ") + rowText, &finder);
    click(cancel); // as a user leaves a finder that shows nothing to pick
    ADD_FAILURE() << "the finder \"" << finder.windowTitle().toStdString() << "\" shows no \""
                  << rowText.toStdString() << "\"";
    return false;
}

void User::clickTab(QTabWidget* tabs, const QString& caption) {
    QTabBar* bar = tabs->tabBar();
    // The mark of the shortcut key is taken out, so "&Details" is found as "Details". Hidden tabs
    // are passed over.
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i) && bar->tabText(i).remove('&') == caption) {
            clickAt(bar, bar->tabRect(i).center());
            settle();
            return;
        }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

void User::choose(QComboBox* list, const QString& text) {
    if (!list || !list->isVisible() || !list->isEnabled()) {
        ADD_FAILURE() << "no list to choose \"" << text.toStdString() << "\" from";
        return;
    }
    int index = -1;
    // The first entry that begins with the text wins, whatever its case: with "10 Days" listed
    // before "1 Day", the text "1" takes "10 Days". Give enough of the text to tell entries apart.
    for (int i = 0; i < list->count() && index < 0; ++i)
        if (list->itemText(i).startsWith(text, Qt::CaseInsensitive)) index = i;
    if (index < 0) {
        ADD_FAILURE() << "the list holds no \"" << text.toStdString() << "\"";
        return;
    }
    choose(list, index);
}

void User::choose(QComboBox* list, int index) {
    if (!list || !list->isVisible() || !list->isEnabled() || index < 0 || index >= list->count()) {
        ADD_FAILURE() << "no list entry " << index << " to choose";
        return;
    }
    clickAt(list, list->rect().center());
    QAbstractItemView* view = list->view();
    if (!waitFor([view] { return view->isVisible(); }, 5000)) {
        ADD_FAILURE() << "the list did not open";
        return;
    }
    const QModelIndex item = view->model()->index(index, list->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    // Over the entry first: the list takes no release that comes at once after it opened.
    QTest::mouseMove(view->viewport(), at + QPoint(0, 1));
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    waitFor([view] { return !view->isVisible(); }, 5000);
    // Checked because the click may miss the entry, or the program may set the list back in answer
    // to it.
    if (list->currentIndex() != index)
        ADD_FAILURE() << "the list did not take entry " << index << " (" << list->currentIndex()
                      << ")";
}

// The condition is tested before the clock, so one that holds already succeeds even with a limit
// of 0. Events run between the tests, so the timer goes on answering modal windows. A modal loop
// started by such an event holds this one until it ends, and the wait can then outlast its limit.
bool User::waitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() leaves out objects marked with deleteLater(), so their deletion is sent
        // by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(2);
    }
    return true;
}

void User::settle() {
    // Several rounds, because handling one event often posts the next.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A window made modal by showing it runs no loop of its own, where the next look would
        // find it: it is before the user now, so it is seen now, not when that look comes.
        lookForModal();
    }
}

QWidget* User::window(const char* className) {
    // Hidden windows do not count, so null also means that the window exists but is not shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible()) return w;
    return nullptr;
}

void User::picture(const QString& step, QWidget* window) {
    if (!window) window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (!window) return;
    QString name = step;
    // Each run of other characters becomes one dash, so the step "open: quote 1" as third picture
    // is saved as "03-open-quote-1.png". The number keeps the files in the order of the steps.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("-"));
    const QString file = QStringLiteral("%1/%2-%3.png")
                             .arg(m_folder)
                             .arg(++m_pictures, 2, 10, QLatin1Char('0'))
                             .arg(name);
    window->grab().save(file);
    // What the picture shows a person must be readable: no text cut off.
    const QStringList clipped = bvtest::clippedTexts(*window, bvtest::TextPages::Shown);
    EXPECT_TRUE(clipped.isEmpty())
        << "step " << step.toStdString() << ", " << describe(*window).toStdString() << ":\n"
        << clipped.join("\n").toStdString();
}

// ---- JourneyTest.

namespace {

// Addresses and files the program hands to the desktop are only noted.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

DesktopStandIn& desktop() {
    // Lives until the process ends, so the handlers registered in SetUp() never point at a
    // destroyed object.
    static DesktopStandIn standIn;
    return standIn;
}

// SetUp() and TearDown() both go through this list, so each handler set is also taken off again.
const char* const kSchemes[] = {"file", "mailto", "http", "https"};

// A journey's program starts as a new process does. The program's end in a journey ends no
// process, and its sign-off leaves the open quote, its charges and taxes, and what the last
// runs noted, for the quote window to clear when it moves on; a process's end drops them.
void startAsANewProcess() {
    // All journeys of a test process share these globals. One that outlives the sign-off and is
    // not reset here is carried into the next journey.
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_udtTaxInfo = common::TaxInformationArray();
    g_intTaxCount = 0;
    g_rsLostDetail = adodb::Recordset();
    g_rsDetails = adodb::Recordset();
    g_strQuotaCategories.clear();
    g_bolTransferAllow = false;
    g_bolAutoTransfer = false;
    g_bolAutoTransferError = false;
    g_bolUseLowest = false;
    g_strImportQuotes.clear();
    g_bolImportQuotes = false;
    g_bolLoginExit = false;
}

QString pictureFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name =
        QString::fromStdString(std::string(test->test_suite_name()) + "." + test->name());
    // Slashes of parameterised tests would make sub-folders: "Engines/Quote.Opens/0" becomes
    // "Engines-Quote.Opens-0".
    name.replace('/', '-');
    return QStringLiteral(BV_JOURNEY_OUTPUT) + '/' + name;
}

} // namespace

void JourneyTest::SetUp() {
    // Comes first, as m_demo.make() writes into the redirected folders.
    m_env = std::make_unique<bvtest::ScopedEnvironment>();
    QString why;
    if (!m_demo.make(engine(), &why)) {
        // A missing test server skips the test only where none is required; otherwise it fails.
        // Both macros return at once and leave m_user null, which TearDown() relies on.
        if (engine() == bvtest::Engine::PostgreSQL && !bvtest::pgServer() && !bvtest::pgRequired())
            GTEST_SKIP() << why.toStdString();
        FAIL() << why.toStdString();
    }
    // Boxes and windows come up for real and are answered in them.
    ui::ScriptedResponder::setStrict(false);
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop(), "open");
    // The program's end is only counted, so the test process goes on and a journey can check that
    // it came.
    modGeneral::Set_ProcessEnd([ends = m_ends] { ++*ends; });
    startAsANewProcess();
    m_user = std::make_unique<User>(pictureFolder());
}

void JourneyTest::startProgram() {
    modStart::Prepare_Application();
    modStart::Main();
    user().settle();
}

// The entry is the position in the database list. Returns null, with the failure recorded, when a
// window does not come up; the caller has to check.
frmMain* JourneyTest::signOn(int entry, const QString& userId, const QString& password) {
    startProgram();
    auto* login = user().window<frmLogin>("frmLogin");
    if (!login) {
        ADD_FAILURE() << "no sign-on window";
        return nullptr;
    }
    user().choose(login->cboDatabase, entry);
    user().typeInto(login->lmeUser, userId);
    user().typeInto(login->lmePassword, password);
    // Goes to the password box, which has the focus after the typing.
    user().key(Qt::Key_Return);
    if (!user().waitFor([] { return User::window("frmMain") != nullptr; })) {
        ADD_FAILURE() << "the sign-on opened no quote window";
        return nullptr;
    }
    user().settle();
    return user().window<frmMain>("frmMain");
}

void JourneyTest::TearDown() {
    // Null when SetUp() skipped or failed before the program could start; googletest calls
    // TearDown() all the same.
    if (m_user) {
        // The program is ended as its shut-down ends it, whatever the journey left open.
        if (QWidget* main = User::window("frmMain"))
            modGeneral::Exit_Program(*main);
        else if (QWidget* login = User::window("frmLogin"))
            modGeneral::Exit_Program(*login);
        // m_user is still there while the windows close, so a box asking something on the way is
        // answered or reported.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        signedOn::release();
        // Only windows without a parent are deleted here; the others go with their parents.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) w->deleteLater();
        // Carries out the deletions booked above, before the User and the redirection go.
        m_user->settle();
        m_user.reset();
    }
    modGeneral::Set_ProcessEnd([] {});
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ui::ScriptedResponder::setStrict(true);
    // The redirection ends last, so settings written while the windows close still go to the
    // journey's folders. The server's copies are dropped later, when the test object and its
    // m_demo are destroyed.
    m_env.reset();
}

} // namespace journey

#include "Journey.moc"
