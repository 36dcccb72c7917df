#pragma once
// A signed-on program with the credit-note window open on the demo company, finders answered
// by the test, and helpers to read the quote database and the ERP.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/creditnote/frmCNote.h"

#include <QVariantMap>
#include <functional>
#include <memory>

namespace bvtest {

class NoteTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    int count(const QString& table, const QString& where, const QVariantList& parameters = {});
    void setDefaults(const QString& column, const QVariant& value);
    // Posts an ERP invoice of customer 1100 with that many item lines (LINENUM 32, 64 ...);
    // adjust may change a line's fields, by its number from 1.
    void postInvoice(const QString& number, int uniq, int lines,
                     const std::function<void(int, QVariantMap&)>& adjust = {});
    // The invoice finder picks this invoice.
    void copyInvoice(const QString& invoiceNumber);
    // A new note for a customer, typed into the customer box and left.
    void newNoteFor(const QString& customer);
    // Types text into a grid cell through the floating editor and leaves it by Tab.
    void typeCell(int row, int col, const QString& text);
    // The ERP credit note of that number: header fields, and its lines in key order.
    QVariantMap erpNote(const QString& number);
    QList<QVariantMap> erpLines(const QVariant& crdUniq);

    std::unique_ptr<frmCNote> w;
};

} // namespace bvtest
