#pragma once
#include "DemoTemplate.h"

#include "tests/common/TestDatabase.h"
#include "tests/common/TestEnvironment.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QMessageBox;
class QTabWidget;
class QToolBar;
class QWidget;
class frmMain;
namespace ui {
class FlexGrid;
}

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The person at the keyboard: keys and mouse clicks on the real widgets, menu entries through
// their actions, tool bar buttons through their buttons, and the boxes and modal windows that
// come up answered in them. Each step can be kept as a picture for a person to look at.
namespace journey {

// A message box as it came up.
struct SeenBox {
    QString title;
    QString text;
    bool expected = false;
};

class User {
public:
    // Pictures go into folder, numbered in the order they are taken.
    explicit User(const QString& pictureFolder);
    // Fails the test for every expected box or window that never came up.
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // ---- What comes up. Expectations are met in order; each modal window or box that comes up
    // takes the next one. One that nobody expected fails the test and is closed (its Escape or
    // default answer), so a journey never waits for a person who is not there.
    using Act = std::function<void(QWidget& window)>;
    // The next box has this title (any title when it is empty); the button is pressed. *text
    // receives its text, *shownTitle its title.
    void expectBox(const QString& title, int standardButton, QString* text = nullptr,
                   QString* shownTitle = nullptr);
    // The next modal window is of this class (QObject::inherits); act does the user's part and
    // must close it.
    void expectWindow(const char* className, Act act);
    // Every modal window of this class that comes up, while no expectation is waiting for it,
    // is handled by act; none need come up.
    void whenever(const char* className, Act act);
    int pending() const { return int(m_expected.size()); }
    // The end of a step: every expectation still waiting fails and is dropped, so that it
    // cannot meet a box of a later step.
    void checkpoint(const QString& step);
    const QList<SeenBox>& boxes() const { return m_boxes; }
    QStringList boxTitles() const;

    // ---- Doing.
    void click(QAbstractButton* button);
    // A click on a point of a widget (the left button).
    void clickAt(QWidget* widget, const QPoint& point);
    void doubleClickAt(QWidget* widget, const QPoint& point);
    // Gives the box the focus by a click, selects what it holds and types the text.
    void typeInto(QLineEdit* box, const QString& text);
    // Keys to whatever has the focus (the focus widget of the active window).
    void type(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The entry of a menu: it must be shown and enabled, as for a click on it.
    void menu(QAction* entry);
    // The tool bar's button of the action.
    void toolButton(QToolBar* bar, QAction* action);
    // A click on a cell of a grid, scrolled into view first.
    void clickCell(ui::FlexGrid* grid, int row, int col);
    // In a finder window (of the ERP or of the quote database): the search text typed, Find
    // pressed, the row holding rowText in a cell clicked and Select pressed. False (with a
    // failure) when no row holds it.
    bool pick(QWidget& finder, const QString& search, const QString& rowText);
    // A click on the tab of that caption (without its & marks).
    void clickTab(QTabWidget* tabs, const QString& caption);
    // Chooses an entry of a list box with the mouse: the first one whose text starts with text,
    // or the one at index.
    void choose(QComboBox* list, const QString& text);
    void choose(QComboBox* list, int index);

    // ---- Waiting (never a timed check: the limit only keeps a broken journey from hanging).
    bool waitFor(const std::function<bool()>& done, int limitMs = 30000);
    // Lets what the last step started run; a modal window it brought up is handled before this
    // returns.
    void settle();
    // The shown top-level window of that class, or null.
    static QWidget* window(const char* className);
    template <class W> W* window(const char* className) {
        return static_cast<W*>(window(className));
    }

    // ---- Pictures: the window (the active one by default) as it is now, as <NN>-<step>.png.
    void picture(const QString& step, QWidget* window = nullptr);

private:
    struct Expected {
        QString what;
        std::function<bool(QWidget&)> matches;
        Act act;
    };
    void watch();
    // Handles the modal window on top when it was not handled yet.
    void lookForModal();
    void handle(QWidget& modal);
    void closeUnexpected(QWidget& modal);
    void activate(QWidget* window);
    QWidget* keyTarget();

    QString m_folder;
    int m_pictures = 0;
    std::list<Expected> m_expected;
    QList<Expected> m_standing; // whenever()
    QList<SeenBox> m_boxes;
    QList<QPointer<QWidget>> m_handled;
    QPointer<QWidget> m_lastWindow; // the window the user works in
    bool m_watching = true;
    std::shared_ptr<bool> m_alive;
};

// A journey: the demo set-up copied into fresh settings and data folders, the program started as
// its main() starts it, and a user to drive it. Runs once per engine (BV_INSTANTIATE_ENGINES).
class JourneyTest : public ::testing::TestWithParam<bvtest::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    bvtest::Engine engine() const { return GetParam(); }
    User& user() { return *m_user; }
    const DemoCopy& demo() const { return m_demo; }
    // Starts the program: the start-up module and its sign-on window.
    void startProgram();
    // Starts the program and signs on in its sign-on window: the company list entry, the user
    // and the password typed, Enter. The quote window, or null (with a failure).
    frmMain* signOn(int entry, const QString& userId, const QString& password);
    // Times the program's shut-down ran (it ends nothing in a journey).
    int programEnds() const { return *m_ends; }

private:
    std::unique_ptr<bvtest::ScopedEnvironment> m_env;
    DemoCopy m_demo;
    std::unique_ptr<User> m_user;
    std::shared_ptr<int> m_ends = std::make_shared<int>(0);
};

} // namespace journey
