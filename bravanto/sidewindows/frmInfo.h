#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;

// The small read-only card of label and value rows that the quote window, the detail-line editor
// and the credit-note window open beside their information buttons. One window at a time: a
// further request changes the open window's members and brings it to the front, its rows as
// they are.
class frmInfo : public QDialog {
    Q_OBJECT

public:
    // What the card shows (CustomerDetails).
    enum Mode {
        QuoteERPCustomer = 0,
        QuoteOwnCustomer = 1,
        QuoteShipTo = 2,
        ERPItem = 3,
        OwnItem = 4,
        CreditSummary = 5,
        QuotaSummary = 6,
        CreditNoteCustomer = 7,
        CreditNoteShipTo = 8,
    };

    // One opening request: the mode and the members it uses.
    struct Request {
        int CustomerDetails = 0;
        QString APCustomer; // ERP customer number, or ERP item number (mode 3)
        int BVCustomer = 0; // own customer id, or own item id (mode 4)
        QString CNShipTo;   // ship-to location code of a credit note (mode 8)
    };

    // Shows the card for the request beside the anchor (the button that asked; the item number
    // box in modes 3 and 4), without waiting. An open window only takes the request's members
    // and comes to the front. None when a new card of mode 8 has no location code (the user is
    // told). Owned, the card stays in front of the anchor's window and closes with it; not
    // owned, it is a window of its own.
    static frmInfo* Show_Info(const Request& request, QWidget* anchor, bool owned = true);
    // The open window, if any.
    static frmInfo* current();

    explicit frmInfo(QWidget* parent = nullptr);
    ~frmInfo() override;

    int CustomerDetails = 0;
    QString APCustomer;
    int BVCustomer = 0;
    QString CNShipTo;

    QTreeWidget* lvwInfo = nullptr;
    QPushButton* gkbClose = nullptr;

    // Builds caption, geometry and rows for the members; false when there is nothing to show
    // (mode 8 without a location code).
    bool Form_Load();

    // ---- Pages; each clears the list unless said otherwise.
    void Get_APCustomer(const QString& customerNumber);
    void Get_BVCustomer(int customerId);
    void Get_ShipToDetails(int shipToId);
    void Get_AccPacShipToDetails(const QString& customerNumber, const QString& locationCode);
    void Get_APAddress(const QString& customerNumber);
    void Get_BVAddress(int customerId);
    void Get_APItem(const QString& itemNumber);
    void Get_BVItem(int itemId);
    // Add to the list without clearing it.
    void Show_CreditInfo();
    void Show_QuotaInfo();
    void Show_BlankCustomer();
    void Show_BlankAddress();
    void Show_BlankItem();

    // The rows as shown: label and value (empty when the row has none).
    int rowCount() const;
    QString label(int row) const;
    QString value(int row) const;
    bool hasValue(int row) const;

    // A card's rows: label and value; an invalid value is a row with the label only.
    using CardRows = QList<QPair<QString, QVariant>>;

private:
    void takeRequest(const Request& request);
    void gkbClose_Click();
    // Clears the list and shows the rows read, or the blank page when there are none.
    void showCard(const char* procedure, const std::function<std::optional<CardRows>()>& read,
                  void (frmInfo::*blank)());
    void clearRows();
    void addRow(const QString& label);
    void addRow(const QString& label, const QString& value);
    void applyGeometry(int listHeight, int width, int closeTop, int height, int mode);
    void placeBy(QWidget* anchor);
    void fillPage();
    void fitColumns();

    static QPointer<frmInfo> s_open;
};
