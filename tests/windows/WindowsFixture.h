#pragma once
// The signed-on program with the quote window, a stored quote of the demo customer 1100 (one item
// line, expiring soon) as the current quote, the company's settings and option lists loaded, a
// recent invoice of the customer, and the program's eight-point window font;
// makers for each window the quote window leads to; and the checks that a window's texts fit.
#include "SideFixture.h"
#include "tests/common/TextFit.h"

#include "configure/Context.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace bvtest {

class WindowsTest : public SideTest {
protected:
    void SetUp() override;
    void TearDown() override;

    configure::Context configureContext();

    // A window the quote window leads to, made and shown as its opener shows it (modal ones
    // shown modeless, so a test can look at them). The test owns what it gets.
    struct Maker {
        const char* name;
        std::function<QWidget*(WindowsTest&)> make;
    };
    static const std::vector<Maker>& makers();
    // Shows the maker's window; closes and deletes it at the end of the test.
    QWidget* open(const Maker& maker);

    int quoteId = 0;

private:
    QFont m_font;
    QByteArray m_oldProgram;
    std::vector<QPointer<QWidget>> m_opened;
};

// The window's frame (title bar and border as the window manager adds them) in screen
// coordinates.
QRect outerFrame(const QWidget& window);

} // namespace bvtest
