#include "SchemaTestSupport.h"

#include "platform/db/EngineAdmin.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace schematest {
namespace {

// A failed statement is recorded as a test failure with its SQL and error text, but execution goes
// on. The returned query then yields no rows, so callers see an empty result.
QSqlQuery run(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

// '0'::citext, (-1), 'bv'::character varying -> 0, -1, bv
QString normalDefault(QString text) {
    // Anchored at the end, so only a trailing cast goes; the class holds spaces and parentheses
    // for types such as character varying(30).
    static const QRegularExpression cast("::[a-z0-9_ ()]+$");
    // Peels one layer per pass until a pass changes nothing. '0'::citext loses the cast and then
    // the quotes in the first pass, leaving 0; the second pass finds nothing more and returns it.
    // Each pass that goes on has shortened the text, so the loop ends.
    for (;;) {
        const QString before = text;
        text = text.trimmed();
        text.remove(cast);
        if (text.startsWith('(') && text.endsWith(')')) text = text.mid(1, text.size() - 2);
        if (text.size() >= 2 && text.startsWith('\'') && text.endsWith('\''))
            text = text.mid(1, text.size() - 2);
        if (text == before) return text;
    }
}

} // namespace

adodb::Engine adodbEngine(bvtest::Engine engine) {
    return engine == bvtest::Engine::SQLite ? adodb::eDBPervasive : adodb::eDBSQLServer;
}

adodb::ConnectionParameters parametersOf(const bvtest::TestDatabase& db) {
    return db.connectionParameters();
}

void openConnection(adodb::Connection& connection, const bvtest::TestDatabase& db) {
    // The SQLite file has to exist before the open below, so it is created on first use; an
    // existing file is left as it is.
    if (db.engine() == bvtest::Engine::SQLite && !QFileInfo::exists(db.sqliteFile()))
        adodb::createSqliteDatabase(QFileInfo(db.sqliteFile()).absolutePath(),
                                    QFileInfo(db.sqliteFile()).completeBaseName());
    connection.open(parametersOf(db));
}

// Builds the text form in which columns are compared, for example "id INTEGER NOT NULL identity".
// The type keeps its case, and an empty default adds nothing.
QString describeColumn(const QString& name, const QString& type, bool notNull, bool identity,
                       const QString& defaultValue) {
    QString s = name.toLower() + " " + type + (notNull ? " NOT NULL" : " null");
    if (identity) s += " identity";
    if (!defaultValue.isEmpty()) s += " default " + defaultValue;
    return s;
}

QStringList actualTables(QSqlDatabase db, adodb::Engine engine) {
    QStringList names;
    QSqlQuery q = run(db, engine == adodb::eDBSQLServer
                              ? "SELECT tablename FROM pg_tables WHERE schemaname = "
                                "current_schema() ORDER BY 1"
                              // Not the text indexes: virtual tables and those they keep.
                              : "SELECT name FROM pragma_table_list WHERE schema = 'main' AND "
                                "type = 'table' AND name NOT IN ('sqlite_sequence', "
                                "'sqlite_schema') ORDER BY 1");
    while (q.next())
        names << q.value(0).toString().toLower();
    // Sorted again because the database ordered the names by its own collation and before they
    // were lower-cased.
    names.sort();
    return names;
}

QStringList actualColumns(QSqlDatabase db, adodb::Engine engine, const QString& table) {
    QStringList out;
    if (engine == adodb::eDBSQLServer) {
        QSqlQuery q(db);
        q.prepare("SELECT column_name, data_type, domain_name, character_maximum_length, "
                  "numeric_precision, numeric_scale, datetime_precision, is_nullable, "
                  "column_default, is_identity FROM information_schema.columns "
                  "WHERE table_schema = current_schema() AND table_name = ? "
                  "ORDER BY ordinal_position");
        // The catalog comparison is exact, and PostgreSQL folds unquoted names to lower case.
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next()) {
            const QString dataType = q.value(1).toString();
            QString type = dataType;
            // For a column typed by a domain, data_type gives only the underlying type, so the
            // domain name must win. The other branches rebuild the length or precision that
            // data_type leaves out, for example numeric with 19 and 4 becomes numeric(19,4).
            if (!q.value(2).isNull())
                type = q.value(2).toString();
            else if (dataType == "numeric")
                type = QString("numeric(%1,%2)").arg(q.value(4).toInt()).arg(q.value(5).toInt());
            else if (dataType == "timestamp without time zone")
                type = QString("timestamp(%1)").arg(q.value(6).toInt());
            else if (dataType == "character varying")
                type = QString("varchar(%1)").arg(q.value(3).toInt());
            const bool identity = q.value(9).toString() == "YES";
            out << describeColumn(q.value(0).toString(), type, q.value(7).toString() == "NO",
                                  identity, normalDefault(q.value(8).toString()));
        }
    } else {
        QSqlQuery q = run(db, "PRAGMA table_info(" + table + ")");
        QList<QStringList> cols;
        int pkColumns = 0;
        while (q.next())
            pkColumns += q.value(5).toInt() > 0 ? 1 : 0;
        q = run(db, "PRAGMA table_info(" + table + ")");
        while (q.next()) {
            const QString type = q.value(2).toString();
            // A lone INTEGER key is the row id, numbered by the engine.
            const bool identity = pkColumns == 1 && q.value(5).toInt() == 1 && type == "INTEGER";
            // SQLite can report a row id key as nullable when it was declared without NOT NULL,
            // yet it never holds null, so identity alone makes it NOT NULL here.
            out << describeColumn(q.value(1).toString(), type, identity || q.value(3).toInt() == 1,
                                  identity, normalDefault(q.value(4).toString()));
        }
    }
    return out;
}

// Gives the key columns in key order, which may differ from table order; a table without a primary
// key gives an empty list.
QStringList actualPrimaryKey(QSqlDatabase db, adodb::Engine engine, const QString& table) {
    QStringList key;
    if (engine == adodb::eDBSQLServer) {
        QSqlQuery q(db);
        // indkey holds column numbers in key order; WITH ORDINALITY keeps that position so the
        // join cannot lose it.
        q.prepare("SELECT a.attname FROM pg_index i "
                  "JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) ON true "
                  "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                  "WHERE i.indisprimary AND i.indrelid = to_regclass(?) ORDER BY k.n");
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            key << q.value(0).toString().toLower();
    } else {
        QSqlQuery q = run(db, "PRAGMA table_info(" + table + ")");
        // The map sorts by key position: if a has place 2 and b has place 1, the result is b, a.
        QMap<int, QString> byPosition;
        while (q.next())
            if (q.value(5).toInt() > 0)
                byPosition.insert(q.value(5).toInt(), q.value(1).toString().toLower());
        key = byPosition.values();
    }
    return key;
}

// Gives one "name: col, col" line per unique rule, in the same form for both engines.
QStringList actualUniques(QSqlDatabase db, adodb::Engine engine, const QString& table) {
    QStringList out;
    if (engine == adodb::eDBSQLServer) {
        QSqlQuery q(db);
        q.prepare("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint "
                  "WHERE contype = 'u' AND conrelid = to_regclass(?) ORDER BY 1");
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next()) {
            QString def = q.value(1).toString().toLower();
            // "unique (a, b)" becomes "a, b", matching the join used in the SQLite branch.
            def.remove("unique (").remove(')');
            out << q.value(0).toString().toLower() + ": " + def;
        }
    } else {
        QSqlQuery q = run(db, "PRAGMA index_list(" + table + ")");
        QStringList names;
        // Origin "c" marks indexes made by CREATE INDEX; those SQLite builds itself for UNIQUE or
        // PRIMARY KEY clauses are left out.
        while (q.next())
            if (q.value(2).toInt() == 1 && q.value(3).toString() == "c")
                names << q.value(1).toString();
        for (const QString& name : names) {
            QSqlQuery cols = run(db, "PRAGMA index_info(" + name + ")");
            QStringList c;
            while (cols.next())
                c << cols.value(2).toString().toLower();
            out << name.toLower() + ": " + c.join(", ");
        }
        out.sort();
    }
    return out;
}

QStringList actualForeignKeys(QSqlDatabase db, adodb::Engine engine) {
    QStringList out;
    if (engine == adodb::eDBSQLServer) {
        QSqlQuery q = run(db, "SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint "
                              "WHERE contype = 'f'");
        while (q.next())
            out << (q.value(0).toString() + ": " + q.value(1).toString()).toLower();
    } else {
        for (const QString& table : actualTables(db, engine)) {
            QSqlQuery q = run(db, "PRAGMA foreign_key_list(" + table + ")");
            while (q.next())
                out << table + ": -> " + q.value(2).toString().toLower();
        }
    }
    out.sort();
    return out;
}

// Rows keep the order the statement gives, so the SQL needs an ORDER BY where order matters. Null
// is spelled out to tell it from an empty text: 1, null and '' give "1|<null>|".
QStringList rows(QSqlDatabase db, const QString& sql) {
    QStringList out;
    QSqlQuery q = run(db, sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << values.join('|');
    }
    return out;
}

} // namespace schematest
