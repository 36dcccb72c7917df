#pragma once
// The quote's customer as the ERP and the quote database hold it: keyed ERP reads and the text
// of an address panel.

#include "platform/erp/View.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace modGeneral {

using ErpKeys = QList<QPair<QString, QVariant>>;

// The view opened through the signed-on session and read by its keys (texts trimmed); null when
// there is no such record, also when a key is blank or longer than its field. Throws erp::Error.
std::shared_ptr<const erp::View> Read_ERPRecord(const QString& viewId, const QString& moduleId,
                                                const ErpKeys& keys);

// While one lives, Read_ERPRecord answers a read it answered before (the same view and keys)
// with what it read then: held over work that reads the same records several times and writes
// none of them meanwhile, such as opening a quote. One inside another shares the outer one's.
class SharedRecordReads {
public:
    SharedRecordReads();
    ~SharedRecordReads();
    SharedRecordReads(const SharedRecordReads&) = delete;
    SharedRecordReads& operator=(const SharedRecordReads&) = delete;

private:
    bool m_owner = false;
};

// One address as the panels show it.
struct AddressLines {
    QString name;
    QString streets[4];
    QString city;
    QString state;
    QString phone;
    QString contact;
};

// The panel text: " name", then "  " lines joined by CR LF; street 1 always, streets 2 to 4 when
// not blank, the city with ", state" when there is one; then phone and contact lines when not
// blank. The phone is formatted when the ERP company formats phone numbers.
QString Address_Text(const AddressLines& address);

// The address of an ERP record (AR0024 customer, AR0023 ship-to location) under its name field.
AddressLines Address_OfView(const erp::View& view, const QString& nameField);

} // namespace modGeneral
