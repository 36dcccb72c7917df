#include "MsgBox.h"

#include "ResponderHooks.h"
#include "ShownText.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QList<int> buttonResults(int flags) {
    switch (flags & 0x0F) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

QMessageBox::StandardButton standardButton(int result) {
    switch (result) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

int resultOf(int standard) {
    switch (standard) {
    case QMessageBox::Ok:
        return vbOK;
    case QMessageBox::Cancel:
        return vbCancel;
    case QMessageBox::Abort:
        return vbAbort;
    case QMessageBox::Retry:
        return vbRetry;
    case QMessageBox::Ignore:
        return vbIgnore;
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    default:
        return 0;
    }
}

QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString boxTitle(const QString& title) {
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QString displayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Escape and the close box answer only a box that has Cancel or only OK; the others wait for
// a button, so Escape can never pick Abort or No by itself.
class ClassicBox : public QMessageBox {
public:
    ClassicBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
               QWidget* parent, bool escapeAllowed)
        : QMessageBox(icon, title, text, buttons, parent), m_escapeAllowed(escapeAllowed) {}

protected:
    void showEvent(QShowEvent* e) override {
        // The box takes the size its text needs only here, after its first placing: it is
        // centred again on the window it belongs to before it is put on the screen.
        QMessageBox::showEvent(e);
        centreOnOwner(*this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!m_escapeAllowed && e->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!m_escapeAllowed && !clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool m_escapeAllowed;
};

// The window a box belongs to, which it is centred on.
QWidget* boxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return lastActiveWindow();
}

} // namespace

int msgBoxDefaultResult(int flags) {
    const QList<int> results = buttonResults(flags);
    const int index = (flags >> 8) & 0x03;
    return results.value(index < results.size() ? index : 0);
}

int MsgBox(const QString& prompt, int flags, const QString& title) {
    HeldTexts::releaseAll(); // the box is not shown over a reset's old texts
    const QString caption = boxTitle(title);
    if (detail::scripted()) {
        const auto a = detail::take({BoxKind::MsgBox, prompt, caption, flags, {}, false});
        return a ? a->result : msgBoxDefaultResult(flags);
    }

    const QList<int> results = buttonResults(flags);
    QMessageBox::StandardButtons buttons;
    for (int r : results)
        buttons |= standardButton(r);
    const bool escapeAllowed = results.contains(vbCancel) || results == QList<int>{vbOK};
    ClassicBox box(iconOf(flags), caption, displayText(prompt), buttons, boxParent(),
                   escapeAllowed);
    box.setTextFormat(Qt::PlainText); // texts may hold what the user typed
    box.setDefaultButton(standardButton(msgBoxDefaultResult(flags)));
    box.exec();
    const int result = resultOf(box.standardButton(box.clickedButton()));
    // Closed without a button (only possible where Escape is allowed): that button's result.
    if (result == 0) return results.contains(vbCancel) ? vbCancel : results.first();
    return result;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    HeldTexts::releaseAll();
    const QString caption = boxTitle(title);
    if (detail::scripted()) {
        const auto a = detail::take({BoxKind::InputBox, prompt, caption, 0, defaultText, false});
        return a && !a->cancelled ? a->text : QString();
    }
    QInputDialog dlg(boxParent());
    dlg.setWindowTitle(caption);
    dlg.setLabelText(displayText(prompt));
    dlg.setTextValue(defaultText);
    dlg.setInputMode(QInputDialog::TextInput);
    for (QLabel* label : dlg.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dlg.exec() != QDialog::Accepted) return QString();
    return dlg.textValue();
}

} // namespace ui
