#pragma once
// The frame the analysis and list reports share: a data set described as blocks of fields, each
// field with its name, type, size and the rule that gives its value from the selection's row;
// the company, quote header and customer blocks written once; and the run that ends in the
// output. Internal to the report library's builders.

#include "ReportBuilders.h"

#include "platform/db/Recordset.h"
#include "platform/reporting/Document.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace bvreport::modPrint::frame {

// What holds for a whole run: read once, before the first row.
struct RunState {
    QHash<QString, QVariant> company; // the company block's values
    bool phoneFormat = false;
    bool ownNumber = false; // Use_BVNumber
    QString homeCurrency;
    RunCriteria criteria;
    // Customer blocks already looked up in this run, by kind and number or id.
    QHash<QString, QHash<QString, QVariant>> customers;
    // The selection's columns by the names the rules ask for, found once a run; kept by where
    // the name is, checked against the name itself.
    QHash<const char*, std::pair<QByteArray, int>> columns;
    // The start of each day met: the time zone is consulted once a day, not once a value.
    QHash<QDate, QDateTime> dayStarts;
    // The fields the output reads, folded; empty: every field. The others stay Null.
    QSet<QString> wanted;
    // wants() by the name asked: the same few names come at every row.
    QHash<QString, bool> answers;

    QDateTime startOfDay(const QDate& day);
    bool wants(const QString& field);
};

// One selection row being written, with the values looked up for it.
struct Row {
    adodb::Recordset& selection;
    RunState& run;
    QHash<QString, QVariant> values;
    // The row's customer block, kept by the run; values set for the row come before it.
    const QHash<QString, QVariant>* customer = nullptr;

    QVariant column(const char* name) const; // Null as an invalid QVariant
    QVariant looked(const QString& name) const; // from values, then the customer block
    // Whether the output reads the field: a value nothing reads is not worked out.
    bool wants(const QString& field) const { return run.wants(field); }
};

using ValueRule = std::function<QVariant(const Row&)>;
struct PipeField {
    QString name;
    adodb::DataType type;
    int size;
    ValueRule value;
};
using Block = QList<PipeField>;

// ---- Value rules

ValueRule trimmedColumn(const char* column);    // text, blanks cut; Null stays Null
ValueRule storedColumn(const char* column);     // as stored
ValueRule numberColumn(const char* column);     // a number; Null stays Null
ValueRule numberTextColumn(const char* column); // a number as plain digits: "4", "2.5"
ValueRule looked(const QString& name);          // from the row's looked-up values
ValueRule fromRun(const QString& name);         // from the run's company block
ValueRule singleColumn(const char* column);     // a number held in single precision
QString numberText(const QVariant& value);      // "12", "2.5"; "" for Null
// The customer pricing type 0 to 5 as "Base", "A" to "E"; anything else, Null included, none.
QVariant discountType(const QVariant& type);
QVariant phoneValue(const QVariant& text, bool formatted);

// ---- Blocks

// Fields 1 to 5 of a numbered series: names nameFormat with %1, columns the stem and 1 to 5.
void addSeries(Block& block, const QString& nameFormat, adodb::DataType type, int size,
               const char* columnStem, ValueRule (*rule)(const char*));

Block companyBlock();
struct HeaderShape {
    bool oeNumber = true;      // "Sage Accpac OE Number" after the quote number
    bool detailLines = true;   // "Detail Lines"
    bool currencies = false;   // home and source currency, rate type, date and exchange rate
    bool shipFallback = false; // a Null ship date shows the quote date
};
Block quoteHeaderBlock(const HeaderShape& shape);
// The quote's customer, from the ERP or the own customers as the row's CustFrom says; the
// values come from lookUpCustomer.
Block customerBlock(bool withCustomerEmail);
// The quote's pricing codes and currency; full adds its tax classes, registration numbers,
// salespersons and sales split.
Block quoteSettingsBlock(bool full, ValueRule currency);
Block statusBlock();
Block lostSaleBlock(); // the lost record and its reason
Block criteriaBlock();

// Looks the row's customer up (once per run for each customer) for the row's values. A blank
// or Null ERP number, or an own customer without a row, gives an empty block.
void lookUpCustomer(Row& row);

// ---- The run

// A new, open, empty data set of the blocks' fields in order.
adodb::Recordset newPipeSet(const QList<Block>& blocks);
// The run's state: the company read once, the criteria, the fields wanted (empty: all).
RunState startRun(const RunCriteria& criteria = {}, const QStringList& wanted = {});
// One data-set row per selection row, from its first row to its end; prepare looks up what the
// row's blocks need. Fields the run does not want stay Null.
void writeRows(adodb::Recordset& out, const QList<Block>& blocks, adodb::Recordset& selection,
               RunState& run, const std::function<void(Row&)>& prepare = {});

// A selection on the quote database: one parameterised statement alike on both engines.
adodb::Recordset select(const QString& sql, const QVariantList& parameters);

// A statement's WHERE conditions, joined by AND, with their parameters.
struct Conditions {
    QStringList terms;
    QVariantList parameters;
    void add(const QString& term, const QVariantList& values = {});
    // The quote's customer by the criteria (1: its ERP number, trimmed; 2: the own id).
    void customer(const RunCriteria& criteria);
    // The entry date from the first day to the end of the last, unless all dates.
    void entryDates(const RunCriteria& criteria);
    // A column no later than the start of a day: "column <= ?". A day stored without its time
    // is that start.
    void upTo(const QString& column, const QDate& day);
    QString where() const; // " WHERE ..." or ""
};

// What tells one report's run from another's.
struct ReportKind {
    QString procedure;   // "Print_WinLoss"
    QString titleSuffix; // " - Win Loss Ratio Graph"
    QString noDataText;
};

// The frame's run: the report file must exist, then the rows are built with the fields its
// definition reads (build gets their names), an empty set shows the no-data box, the settings'
// printer ("Name") is chosen, and the rows are output. Any failure ends the run with the report's
// box. print replaces the choice and the printing by the settings' printer.
using Build = std::function<adodb::Recordset(const QStringList& wanted)>;
bool run(const ReportKind& kind, const QString& location, bool preview, bool exportIt,
         const Build& build, const std::function<bool(const reporting::Document&)>& print = {});

} // namespace bvreport::modPrint::frame
