// The quote window as it first opens: inside the screen, and neither at that size nor at
// 1280x800 is any caption, label or button cut short.
#include "WindowFixture.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

class WindowLayoutTest : public bvtest::WindowTest {
protected:
    // What is left of the control's width once its text is drawn: a push button's text in its
    // contents, anything else at its size hint.
    static int roomForText(const QWidget& control) {
        if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString text = QString(button->text()).remove('&');
            return contents.width() - button->fontMetrics().horizontalAdvance(text);
        }
        return control.width() - control.sizeHint().width();
    }

    // Captions, labels and buttons of the shown page that are narrower than their text or
    // reach outside a parent.
    QStringList clippedControls() {
        QStringList clipped;
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!control->isVisible()) continue;
            const auto* label = qobject_cast<QLabel*>(control);
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const bool captioned =
                (label && !label->text().trimmed().isEmpty() && !label->wordWrap()) ||
                (button && !button->text().trimmed().isEmpty());
            if (!captioned) continue;
            const QString name =
                QString("%1 \"%2\"")
                    .arg(control->objectName(), label ? label->text() : button->text());
            if (roomForText(*control) < 0) clipped << name + " narrow";
            for (QWidget* child = control; child != w.get(); child = child->parentWidget()) {
                const QRect inParent = child->geometry();
                if (!child->parentWidget()->rect().contains(inParent)) {
                    clipped << name + " outside " + child->parentWidget()->objectName();
                    break;
                }
            }
        }
        return clipped;
    }
};

TEST_P(WindowLayoutTest, OpensInsideTheScreenWithNothingCutShort) {
    w->show();
    QApplication::processEvents();
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " on "
        << screen.width() << "x" << screen.height();
    // The detail grid shows a page worth working in.
    EXPECT_GE(w->m_lngPageRows, 10);
    // The location quantities' headings fit their columns.
    const ui::FlexGrid& stock = *w->msfgLocation;
    for (int c = 0; c < stock.Cols(); ++c)
        EXPECT_GE(ui::twipsToPixels(stock.ColWidth(c)),
                  stock.fontMetrics().horizontalAdvance(stock.TextMatrix(0, c)))
            << stock.TextMatrix(0, c).toStdString();
    for (const QSize size : {w->size(), QSize(1280, 800)}) {
        w->resize(size);
        for (int page = 0; page < w->sstMain->count(); ++page) {
            if (!w->sstMain->isTabVisible(page)) continue;
            w->sstMain->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(clippedControls().join(", ").toStdString(), "")
                << size.width() << "x" << size.height() << " page " << page;
        }
    }
}

// Long work shows its progress over the status bar's second panel; the date stays in view.
TEST_P(WindowLayoutTest, TheProgressBarLiesOverTheSecondPanel) {
    showWindow();
    w->pdsMain->setProgressVisible(true);
    QApplication::processEvents();
    const QProgressBar* bar = w->pdsMain->progressBar();
    ASSERT_TRUE(bar->isVisible());
    const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const auto panelRect = [&](int index) {
        QWidget* panel = w->pdsMain->panel(index);
        return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    };
    EXPECT_TRUE(panelRect(2).contains(barRect.center()));
    EXPECT_FALSE(panelRect(3).intersects(barRect));
    w->pdsMain->setProgressVisible(false);
}

BV_INSTANTIATE_ENGINES(WindowLayoutTest);
