/*
 * Shows a customer's orders and invoices in one list. open() supplies the session, and a customer
 * number, typed or set by putCustomerNumber(), makes listDocuments() rebuild the list from both
 * header views. Until a session and a number are both present the list stays empty.
 */
#include "OrderInquiry.h"

#include "platform/erp/Error.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace erp {

namespace {

// The customer's documents of one header view, in key order.
struct DocumentKind {
    // The label shown in the first column, then the header view's id and the names of its number
    // and date fields. The remaining fields used, CUSTOMER and TERMTTLDUE, have the same name in
    // both views, so they are not part of the table.
    const char* label;
    const char* view;
    const char* number;
    const char* date;
};
constexpr DocumentKind kKinds[] = {{"Order", "OE0520", "ORDNUMBER", "ORDDATE"},
                                   {"Invoice", "OE0420", "INVNUMBER", "INVDATE"}};

} // namespace

OrderInquiry::OrderInquiry(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderInquiry"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("fecARCUS_SelectByNo"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("fecSelectByName"));
    m_name->setReadOnly(true);
    m_documents = new QTreeWidget(this);
    m_documents->setRootIsDecorated(false);
    m_documents->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Number"),
                                  QStringLiteral("Date"), QStringLiteral("Total Due")});
    m_close = new QPushButton(QStringLiteral("Close"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Customer No."), m_number);
    form->addRow(QStringLiteral("Name"), m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_documents);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    // editingFinished comes when the user presses Return or leaves the field, so the ERP is not
    // queried at every keystroke.
    connect(m_number, &QLineEdit::editingFinished, this, [this] { listDocuments(); });
    connect(m_close, &QPushButton::clicked, this, [this] { emit UIAppClosed(); });
}

OrderInquiry::~OrderInquiry() = default;

QString OrderInquiry::UIName() const {
    return QStringLiteral("O/E Order History Inquiry");
}

void OrderInquiry::open(Session& session) {
    // Only the pointer is kept, so the session must outlive its use here. It is set before the
    // signal, so a slot connected to UIAppOpened can already list documents. A number entered
    // earlier is not listed by this call.
    m_session = &session;
    m_companyId = session.companyId();
    emit UIAppOpened();
}

void OrderInquiry::putCustomerNumber(const QString& number) {
    m_number->setText(number);
    // setText does not emit editingFinished, so the list has to be refreshed explicitly.
    listDocuments();
}

void OrderInquiry::putCustomerName(const QString& name, bool lookUp) {
    Q_UNUSED(lookUp); // the name field never looks anything up here
    m_name->setText(name);
}

void OrderInquiry::listDocuments() {
    // Cleared before the checks, so emptying the number also removes the previous customer's rows.
    m_documents->clear();
    const QString customer = m_number->text().trimmed();
    if (!m_session || customer.isEmpty()) return;
    // Orders are listed first, then invoices; rows are not merged by date.
    for (const DocumentKind& kind : kKinds) {
        auto view = m_session->openView(QLatin1String(kind.view), QStringLiteral("OE"));
        view->browse(FilterBuilder().equals("CUSTOMER", customer).text());
        while (view->fetch()) {
            const QVariant date = view->get(QLatin1String(kind.date));
            // The item adds itself to the tree, which owns it and deletes it on clear(). A value
            // that is no date gives an empty cell, because an invalid QDate formats as an empty
            // text.
            new QTreeWidgetItem(m_documents,
                                {QLatin1String(kind.label),
                                 runtime::toText(view->get(QLatin1String(kind.number))).trimmed(),
                                 date.toDate().toString(Qt::ISODate),
                                 runtime::toText(view->get("TERMTTLDUE")).trimmed()});
        }
        view->close();
    }
}

} // namespace erp
