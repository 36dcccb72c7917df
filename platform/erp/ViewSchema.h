#pragma once
#include "Catalogue.h"

#include <QHash>
#include <QList>
#include <QString>

namespace erp {

// A view as it exists for one company: the fields of the catalogue that the company's release
// of the module has, with the SQL pieces the view uses.
struct ViewSchema {
    const ViewDef* def = nullptr;
    QString release;
    QList<const FieldDef*> fields;
    QHash<QString, int> index; // upper-case name -> position in fields
    QList<int> stored;         // positions of the fields kept in the table
    QString selectList;        // the stored fields' columns, quoted, in that order
    QList<int> primaryKey;     // positions of the fields of key 0

    int indexOf(const QString& name) const { return index.value(name.trimmed().toUpper(), -1); }
};

} // namespace erp
