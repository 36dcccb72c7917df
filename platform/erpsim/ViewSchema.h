#pragma once
#include "Catalogue.h"
#include "FilterCompiler.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace erp::sim {

// A view as it exists for one company: the fields of the catalogue that the company's release
// of the module has, with the SQL pieces the view uses.
struct ViewSchema {
    const ViewDef* def = nullptr;
    QString release;
    QList<const FieldDef*> fields;
    QHash<QString, int> index; // upper-case name -> position in fields
    QList<int> stored;         // positions of the fields kept in the table
    QString selectList;        // the stored fields' columns, quoted, in that order
    QStringList columns;       // each field's column, quoted, by position in fields
    QString table;             // the table, quoted
    QList<int> primaryKey;     // positions of the fields of key 0
    QList<QVariant> blanks;    // each field's blank value, by position in fields

    // Reads by key are many and alike: their statements are kept by key order, the key
    // fields compared (a bit each) and whether the header's link fields are compared.
    mutable QHash<quint64, QString> readStatements;
    // Browses are alike as well: a filter's condition is kept by its text (a filter names
    // values too, so at most kKeptFilters are kept), an order by key order and direction.
    static constexpr qsizetype kKeptFilters = 256;
    mutable QHash<QString, CompiledFilter> filters;
    mutable QHash<int, QString> orders;

    int indexOf(const QString& name) const {
        const auto it = index.constFind(name);
        return it != index.constEnd() ? *it : index.value(name.trimmed().toUpper(), -1);
    }
};

} // namespace erp::sim
