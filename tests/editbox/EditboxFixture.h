#pragma once
#include "editbox/TeskEditbox.h"
#include "platform/ui/LeaveGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

// Counts the focus events a widget really receives.
class FocusCounter : public QObject {
public:
    int in = 0;
    int out = 0;
    explicit FocusCounter(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            ++in;
        else if (e->type() == QEvent::FocusOut)
            ++out;
        return false;
    }
};

// A shown, active window with an edit box, a plain line edit after it and a button.
// The box's beeps, reported keys and changes are recorded.
class EditboxTest : public ::testing::Test {
protected:
    void SetUp() override { setUpWindow(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void setUpWindow(const QLocale& locale) {
        QLocale::setDefault(locale);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        box = new TeskEditbox(window.get());
        other = new QLineEdit(window.get());
        button = new QPushButton(QStringLiteral("OK"), window.get());
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(box, &TeskEditbox::beeped, box, [this] { ++beeps; });
        QObject::connect(box, &TeskEditbox::KeyPress, box, [this](int& k) {
            keys.append(k);
            k = 0; // a host's change has no effect on the box
        });
        QObject::connect(box, &TeskEditbox::Change, box, [this] { ++changes; });
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        other->setFocus(Qt::OtherFocusReason);
    }

    void TearDown() override {
        window.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Gives the box the focus by code with this text; the caret (and selection) as given.
    void enter(const QString& start, int caret = -1, int selLength = 0) {
        if (box->hasFocus()) other->setFocus(Qt::OtherFocusReason);
        box->setText(start);
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(box->hasFocus());
        if (caret >= 0) {
            box->setSelStart(caret);
            box->setSelLength(selLength);
        }
        beeps = 0;
        changes = 0;
        keys.clear();
    }

    // Tabs to the next control; true when the box let the focus go.
    bool leaveByTab() {
        QTest::keyClick(box, Qt::Key_Tab);
        return !box->hasFocus();
    }

    void ctrlKey(Qt::Key key) { QTest::keyClick(box, key, Qt::ControlModifier); }

    std::unique_ptr<QWidget> window;
    TeskEditbox* box = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* button = nullptr;
    int beeps = 0;
    int changes = 0;
    QList<int> keys;
};
