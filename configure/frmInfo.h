#pragma once
#include "Context.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace configure {

// A read-only card of one ERP customer: number, names, address, phone and fax, contact,
// e-mail addresses, group code, tax group and customer type.
class frmInfo : public QDialog {
    Q_OBJECT
public:
    // Opened beside the opener's customer button, just below and right of it; without one,
    // where windows open on their owner.
    frmInfo(Context context, QString customer, QWidget* parent = nullptr,
            const QWidget* customerButton = nullptr);

    void Get_APCustomer(const QString& customer);
    void Blank_APCustomer();
    // The value shown on a line (from 1), for checks and screenshots.
    QString lineValue(int line) const;

    QString APCustomer;
    QTreeWidget* lvwInfo = nullptr;
    QPushButton* gkbClose = nullptr;

private:
    void placeBeside(const QWidget& button);

    Context m_context;
};

} // namespace configure
