#pragma once
// Helpers shared by the exports and the transfer: release groups, record preparation, the
// per-step lock retry and the puts of optional-field values. Not for other areas.

#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Recordset.h"
#include "platform/erp/View.h"

#include <QString>
#include <QVariant>
#include <array>
#include <exception>
#include <utility>

namespace modGeneral::exporting {

// "53A" to "60A": the newer optional-field scheme, records prepared by clear and create.
bool isNewScheme(const QString& release);
// "52A": the older scheme.
bool isOldScheme(const QString& release);
// A new record with the view's defaults: record clear and create, or init.
void prepareRecord(erp::View& view, bool clearAndCreate);

// ERP steps of one procedure sharing one retry counter: a failing step is reported and, while
// the ERP reports a lock fewer than three times in the whole run, run again; otherwise the run
// stops. Steps are small so that a retried step never repeats an insert that succeeded.
class Steps {
public:
    explicit Steps(QString procedure, QString information = QString())
        : m_procedure(std::move(procedure)), m_information(std::move(information)) {}

    template <class F> void operator()(F&& step) {
        for (;;) {
            try {
                step();
                return;
            } catch (const Stopped&) {
                throw;
            } catch (...) {
                if (!reporter().report(std::current_exception(), m_procedure, m_retry,
                                       m_information))
                    throw Stopped{};
            }
        }
    }
    // Runs the body; false when a step of it stopped the run.
    template <class F> bool run(F&& body) {
        try {
            body();
            return true;
        } catch (const Stopped&) {
            return false;
        } catch (...) {
            reporter().report(std::current_exception(), m_procedure, m_retry, m_information);
            return false;
        }
    }
    void setInformation(const QString& information) { m_information = information; }

private:
    struct Stopped {};
    QString m_procedure;
    QString m_information;
    int m_retry = 0;
};

// Puts a text column trimmed; a Null column is not put.
void putTrimmed(erp::View& view, const QString& field, const QVariant& value, bool verify = true);
// Puts a column's value as stored; a Null column is not put.
void putStored(erp::View& view, const QString& field, const QVariant& value);

// Puts the value field of a newer-scheme optional-field row (OptFieldAR, OptFieldIC,
// OptFieldOE: ofType, ofValue, ofVDate) that its type selects; a Null value or an unknown
// type puts nothing. A value that does not read as its type throws errTypeMismatch.
void putOptionalValue(erp::View& view, adodb::Recordset& row);

// The fields of the older scheme's eight fixed optional fields, by optNumber 1 to 8.
using Fixed52Fields = std::array<const char*, 8>;
// Puts the older-scheme row of the set's current position on the record: texts cut to the
// field's width, the date only when it reads as a date; other numbers are skipped.
void putFixed52(erp::View& view, const Fixed52Fields& fields, adodb::Recordset& row);

// True when the set is open and holds a row.
bool hasRows(const adodb::Recordset& rs);

} // namespace modGeneral::exporting
