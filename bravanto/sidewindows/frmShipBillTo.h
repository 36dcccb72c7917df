#pragma once
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Edits the quote's own ship-to or bill-to address: the saved row of the id given, or a new row
// pre-filled from the customer's current address. Modal; the dialog's result is the id of the
// row that holds the address after OK (the id given when nothing was edited), 0 after Cancel or
// the close box.
class frmShipBillTo : public QDialog {
    Q_OBJECT

public:
    enum Mode { ShipTo = 0, BillTo = 1 };

    // mode: g_lngShipBillMode; id: the quote's ShipToID or BillToID (0: none yet).
    frmShipBillTo(int mode, int id, QWidget* parent = nullptr);
    ~frmShipBillTo() override;

    // Shows the window over the owner; the id of the address row, 0 when nothing changes.
    static int Edit_Address(QWidget* owner, int mode, int id, const QString& customer = {});

    QString m_strCustomer;
    bool m_bolAddressChanged = false;

    QLineEdit* txtCustomerID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddress[4]{};
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtProvState = nullptr;
    QLineEdit* txtCountry = nullptr;
    QLineEdit* txtPCZip = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* mebPhone = nullptr;
    QLineEdit* mebFax = nullptr;
    QLineEdit* txtContact = nullptr;
    QPlainTextEdit* txtInstructions = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;

    // Copies the boxes into the record and writes it; false when the write failed.
    bool Save_Address();
    void gkbOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Display_Address();
    QString column(const char* stem) const;
    QLineEdit* phoneBox(bool fax) const;

    int m_mode = ShipTo;
    int m_id = 0;
    bool m_bolLoaded = false;
    bool m_bolFormatPhone = false;
    adodb::Recordset m_rsAddress;
    QList<QLabel*> m_labels;
};
