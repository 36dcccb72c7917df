#pragma once
#include "platform/db/Recordset.h"
#include "platform/reporting/Document.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reporting_test {

// A detached record set with the given fields (all texts unless typed) and rows.
inline adodb::Recordset rowsOf(const QList<QPair<QString, adodb::DataType>>& fields,
                               const QList<QVariantList>& rows) {
    adodb::Recordset set;
    for (const auto& [name, type] : fields)
        set.appendField(name, type, 200);
    set.open();
    for (const QVariantList& row : rows) {
        set.addNew();
        for (int i = 0; i < fields.size(); ++i)
            set.setValue(fields[i].first, row[i]);
        set.update();
    }
    return set;
}

inline reporting::Definition definitionOf(const QString& xml) {
    return reporting::parseDefinition(xml.toUtf8(), QString());
}

// The text of a PDF as pdftotext lays it out.
inline QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace reporting_test
