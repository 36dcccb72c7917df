#pragma once
#include "Error.h"
#include "FieldInfo.h"
#include "Types.h"

#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace adodb {

class Command;
class Connection;
class Recordset;

// One field of a record set's current row: a light handle, valid while its set lives.
class Field {
public:
    QString name() const;
    DataType type() const;
    int definedSize() const;
    int index() const { return m_index; }

    // The value of the current row (with its pending change); Null is a null QVariant.
    // PostgreSQL numeric values hold their exact decimal text; convert where they are used.
    QVariant value() const;
    bool isNull() const;
    // Null-safe readers: Null reads as "", 0, false or an invalid date.
    QString toString() const;
    double toDouble() const;
    int toInt() const;
    long long toLongLong() const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    // Changes the current row's value (pending until Update or a move). A value of another
    // type is converted to the field's type; texts are cut to the field's size.
    void setValue(const QVariant& value);

private:
    friend class Recordset;
    Field(Recordset* set, int index) : m_set(set), m_index(index) {}
    Recordset* m_set;
    int m_index;
};

// Rows held client-side. Opened on a connection (from a statement or a command) it stays
// connected until disconnect(); with an Optimistic lock its changes go back to the one table
// it was read from. A detached set (built with appendField + open(), or disconnected) keeps
// every change in memory.
//
// Changes to fields are pending on the current row: update() writes them; any move or change
// of position (including filter, sort, addNew) writes them first; cancelUpdate() drops them.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens a statement on a connection; values are bound in order to ? placeholders.
    void open(const QString& sql, Connection& connection, LockType lock = LockType::ReadOnly,
              const QVariantList& parameters = {});
    // Opens the rows of a command (same as Command::execute with that lock).
    void open(Command& command, LockType lock = LockType::ReadOnly);

    // In-memory sets: append the fields while closed, then open() them empty.
    void appendField(const QString& name, DataType type, int definedSize = 0, bool nullable = true);
    void open();

    // Drops the rows; the set stays, closed. Assigning a new Recordset releases it instead.
    void close();
    bool isOpen() const;
    // True once the set has been opened, given fields or closed; false for a new set, one moved
    // from and one released by assigning it a new Recordset (ADO's Nothing).
    bool isSet() const;

    // Detaches the set from its connection (ActiveConnection = Nothing); its rows stay.
    void disconnect();
    bool isConnected() const;
    LockType lockType() const;
    // The table changes are written to; found from the statement when not set.
    void setUpdateTable(const QString& table);

    int fieldCount() const;
    const FieldInfo& fieldInfo(int index) const;
    // By index or by name (case-insensitive); unknown names throw adErrItemNotFound. A name
    // given in Latin-1 (a column literal) is found without a text made of it.
    Field field(int index);
    Field field(const QString& name);
    Field field(QLatin1StringView name);
    Field operator[](const QString& name) { return field(name); }
    Field operator[](int index) { return field(index); }
    bool hasField(const QString& name) const;
    QVariant value(const QString& name) const;
    QVariant value(QLatin1StringView name) const;
    // The value of a field of the row at a 1-based position, the current row's pending change
    // included. It reads without moving, so nothing pending is written.
    QVariant valueAt(int position, const QString& name) const;
    void setValue(const QString& name, const QVariant& value);
    void setValue(QLatin1StringView name, const QVariant& value);

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);
    // 1-based position of the current row; adPosBOF / adPosEOF / adPosUnknown otherwise.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    // Rows visible through the filter (a pending new row counts).
    int recordCount() const;

    // "Line = 5 AND deDesc LIKE 'a*'", "Status = 1 OR Status = 3", "" clears. Values: 'texts'
    // ('' inside for a quote), numbers, #dates#, Null; operators = <> < > <= >= LIKE (with *
    // or % at the ends). Text comparisons ignore case. Moves to the first visible row.
    void setFilter(const QString& criteria);
    QString filter() const;
    // "col1 ASC, col2 DESC", "" for the order the rows came in. Keeps the current row.
    void setSort(const QString& sort);
    QString sort() const;
    // Searches from the current row (after skipping rows) for the first row that meets the
    // criterion; stays there, or ends at EOF (forward) / BOF (backward) when none does.
    // Returns whether a row was found.
    bool find(const QString& criterion, int skipRecords = 0,
              SearchDirection direction = SearchDirection::Forward);

    // A second set over the same rows with its own position: it starts as the same view of
    // them (filter, sort and order), which it may then filter and sort on its own.
    Recordset clone() const;

    // Starts a pending new row at the end of the set and makes it current.
    void addNew();
    // Writes the current row's pending changes.
    void update();
    // Drops them (and a pending new row).
    void cancelUpdate();
    // Deletes the current row (from the table too when connected).
    void deleteCurrent();
    // True while the current row has pending changes or is a pending new row.
    bool editPending() const;

private:
    friend class Field;
    friend class Command;
    friend class Connection;
    // The stored procedure the rows came from (to find the table changes go to).
    void setSourceProcedure(const QString& name);
    struct Impl;
    Impl& impl() { return d ? *d : makeImpl(); }
    const Impl& impl() const {
        if (d) return *d;
        return closedImpl();
    }
    Impl& makeImpl();
    static const Impl& closedImpl();
    // Shared so that a rolled-back transaction can reach the set while it lives.
    std::shared_ptr<Impl> d; // null until first changed and once moved from
};

} // namespace adodb
