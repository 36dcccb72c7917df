#pragma once
#include <QDialog>

namespace ui {

// A dialog with a closing of its own (writing what was typed, asking, letting its owner refresh)
// that runs however the dialog closes: its buttons (accept, reject, close), Escape, the close box
// and the window manager's close (Alt+F4). Qt ends each of these in done(), which runs the
// closing first; a closing that answers false keeps the dialog open.
class ClosingDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void done(int result) final;

protected:
    // The dialog's own closing; result is what the dialog closes with (Accepted by OK, Rejected
    // by every other way). False keeps the dialog open.
    virtual bool queryUnload(int result) = 0;

    // A shown dialog closes through reject(); one closed while hidden runs its closing here.
    void closeEvent(QCloseEvent* event) final;

private:
    bool runClosing(int result);

    // A close asked for while the closing runs (from a box it shows) is not a second closing.
    bool m_unloading = false;
};

} // namespace ui
