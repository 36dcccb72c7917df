/*
 * Implements a record buffer over one catalogue view: callers put and get field values, then read,
 * browse, insert, update or remove the record behind them. Values are held by field index in the
 * form toFieldValue gives and are bound to SQL in the form toStoreValue gives. The buffer stands
 * for a new record, a stored one (m_existing, addressed by m_originalKey) or a held one, a detail
 * row waiting in the list of a header that is not yet inserted. The header's insert writes itself
 * and its held rows in one transaction. Views must be composed before header links and held rows
 * take effect, and a header's m_generation tells its details that their walk is out of date.
 */
#include "View.h"

#include "Behaviour.h"
#include "FilterCompiler.h"
#include "Refusal.h"
#include "Session.h"
#include "Store.h"
#include "Values.h"
#include "ViewSchema.h"

#include <QSqlQuery>

namespace erp::sim {
namespace {

// Tells read which key fields to leave out of the search. Numbers and truth values count as blank
// at 0.
bool isBlank(const FieldDef& f, const QVariant& v) {
    switch (f.type) {
    case FieldType::Text:
        return v.toString().isEmpty();
    case FieldType::Date:
        return !v.toDate().isValid();
    default:
        return v.toDouble() == 0;
    }
}

} // namespace

// makeBehaviour reads the member m_schema, as the parameter has been moved from by then, so
// m_schema must be declared before m_behaviour.
View::View(Session* session, std::shared_ptr<const ViewSchema> schema, const QString& moduleId)
    : m_session(session), m_schema(std::move(schema)), m_moduleId(moduleId),
      m_behaviour(makeBehaviour(m_schema->def->id)) {
    // The session keeps this raw pointer until close detaches it.
    m_session->attach(this);
    blank();
}

View::~View() {
    // detachSession clears m_session, so a view that is already closed does nothing here.
    if (m_session) close();
}

// Runs an operation and turns a StoreFailure into the session's error. It relies on fail not
// returning, as there is no value to give back after it. A lock failure keeps its own description
// and passes its flag on; others get the view's name and id in front. A Refusal thrown by fn is
// not caught here.
template <typename Fn> auto View::guarded(Fn&& fn) -> decltype(fn()) {
    requireOpen();
    try {
        return fn();
    } catch (const StoreFailure& f) {
        m_session->fail(
            f.locked
                ? f.description
                : QString("%1 (%2). %3").arg(m_schema->def->description, viewId(), f.description),
            f.locked);
    }
}

QString View::viewId() const {
    return m_schema->def->id;
}
QString View::description() const {
    return m_schema->def->description;
}
int View::fieldCount() const {
    return int(m_schema->fields.size());
}
const FieldDef& View::field(int index) const {
    return *m_schema->fields.at(index);
}
int View::fieldIndex(const QString& name) const {
    return m_schema->indexOf(name);
}

bool View::canHold(int index, const QVariant& value) const {
    const FieldDef& f = *m_schema->fields.at(index);
    // toFieldValue would cut a long text and call it valid, so texts are judged by their length as
    // given, trailing blanks included.
    if (f.type == FieldType::Text) return f.size <= 0 || value.toString().size() <= f.size;
    return toFieldValue(f, value).isValid();
}

Session& View::session() const {
    requireOpen();
    return *m_session;
}

void View::requireOpen() const {
    // Thrown directly, because a closed view has no session to fail through.
    if (!m_session)
        throw Refusal{Refusal::Refused, QString("The view %1 is closed.").arg(viewId())};
}

// For names that come from a caller: an unknown one is an error here, whereas setValue and
// deferValue pass over it.
int View::requireField(const QString& name) const {
    const int i = m_schema->indexOf(name);
    if (i < 0)
        m_session->fail(QString("%1 (%2) has no field \"%3\".")
                            .arg(m_schema->def->description, viewId(), name.trimmed()));
    return i;
}

void View::blank() {
    Q_ASSERT(m_schema->blanks.size() == m_schema->fields.size());
    m_values = m_schema->blanks; // shared until the first value changes
    m_put = QBitArray(int(m_schema->fields.size()));
    m_existing = false;
    m_prepared = false;
    m_deferred = -1;
    m_heldId = 0;
    // With m_existing false and no original key, update and remove no longer reach the record that
    // was loaded before.
    m_originalKey.clear();
    // Details composed with this view compare this number and end their walk when it has moved.
    ++m_generation;
}

void View::put(const QString& name, const QVariant& value, bool verify) {
    requireOpen();
    const int i = requireField(name);
    const FieldDef& f = *m_schema->fields[i];
    // Converted before anything changes, so a refused value leaves the field and its put mark as
    // they were.
    const QVariant held = toFieldValue(f, value);
    if (!held.isValid())
        throw Refusal{
            Refusal::TypeMismatch,
            QString("Type mismatch: the value \"%1\" cannot be put into the field %2 of %3.")
                .arg(value.isNull() ? QString("Null") : value.toString(), f.name, viewId())};
    m_values[i] = held;
    // The mark makes read search by this field even when the value is blank, for example a key of
    // 0.
    m_put.setBit(i);
    // A value put by the caller replaces the pending one, so its maker is not run for this field
    // any more.
    if (i == m_deferred) m_deferred = -1;
    // The behaviour runs after the value is in place, so it sees the new one. Without verify it is
    // not told at all.
    if (verify) guarded([&] { m_behaviour->afterPut(*this, f.name); });
}

QVariant View::get(const QString& name) {
    requireOpen();
    const int i = requireField(name);
    // Only asking for the deferred field itself makes its value; reading other fields leaves it
    // pending.
    if (i == m_deferred) guarded([&] { settleDeferred(); });
    return m_values[i];
}

// Puts off making a value until get asks for it, or until process or insert needs it. One field
// can be pending at a time: a second call takes the place of the first, whose field then keeps its
// blank.
void View::deferValue(const QString& name, std::function<QVariant(View&)> make) {
    const int i = m_schema->indexOf(name);
    if (i < 0) return;
    m_values[i] = blankValue(*m_schema->fields[i]);
    m_deferred = i;
    m_makeDeferred = std::move(make);
}

void View::settleDeferred() {
    if (m_deferred < 0) return;
    const int i = m_deferred;
    // The maker runs while the field is still marked pending, so if it throws the value can be
    // asked for again. For the same reason the maker must not get its own field, as that would
    // lead back here without end.
    const QVariant made = m_makeDeferred(*this);
    m_deferred = -1;
    setValue(m_schema->fields[i]->name, made);
}

// The way in for behaviours and internal code: it sets no put mark and does not call afterPut. A
// value that does not fit becomes the field's blank instead of an error.
void View::setValue(const QString& name, const QVariant& value) {
    const int i = m_schema->indexOf(name);
    if (i < 0) return; // a field the company's release does not have
    const QVariant held = toFieldValue(*m_schema->fields[i], value);
    m_values[i] = held.isValid() ? held : blankValue(*m_schema->fields[i]);
}

bool View::wasPut(const QString& name) const {
    const int i = m_schema->indexOf(name);
    return i >= 0 && m_put.testBit(i);
}

// Looks the field up by name in the record's own schema, since a held row may have been made with
// a different schema object than the view reading it. An invalid result means the field is not
// there, and callers fill in a blank.
QVariant View::fieldOf(const HeldRecord& record, const QString& field) {
    const int i = record.schema->indexOf(field);
    return i < 0 ? QVariant() : record.values[i];
}

// Rows are known by a running number and not by position, because removing one shifts the others.
// The number is raised before use, and a m_heldId of 0 stands for no row.
quint64 View::appendHeld(const std::shared_ptr<const ViewSchema>& schema,
                         const QVector<QVariant>& values) {
    m_held.append(HeldRecord{schema, values, ++m_lastHeldId});
    return m_lastHeldId;
}

// Lets a header's behaviour add detail rows without a detail view being open. Names in values must
// match the field names exactly; a field that is absent or does not fit gets its blank.
void View::holdDetail(const QString& detailViewId, const QVariantMap& values) {
    const auto schema = session().schema(detailViewId);
    if (m_existing)
        m_session->fail(QString("%1 (%2) holds records only for a new record.")
                            .arg(m_schema->def->description, viewId()));
    QVector<QVariant> record(schema->fields.size());
    for (int i = 0; i < schema->fields.size(); ++i) {
        const FieldDef& f = *schema->fields[i];
        const auto it = values.constFind(f.name);
        const QVariant held = it == values.constEnd() ? QVariant() : toFieldValue(f, *it);
        record[i] = held.isValid() ? held : blankValue(f);
    }
    appendHeld(schema, record);
    ++m_generation; // a detail's walk starts again
}

void View::dropHeldDetails(const QString& detailViewId) {
    // Only the argument is raised to upper case, so the match counts on catalogue ids being in
    // upper case.
    m_held.removeIf(
        [&](const HeldRecord& h) { return h.schema->def->id == detailViewId.toUpper(); });
    ++m_generation;
}

// True for a detail whose header is open, new and prepared by recordCreate. A header that was only
// cleared does not count, so its details browse the database.
bool View::worksOnHeld() const {
    return m_header && m_header->m_session && !m_header->m_existing && m_header->m_prepared;
}

// The pointer leads into the header's list and holds only until that list changes.
View::HeldRecord* View::currentHeld() const {
    if (!m_heldId || !worksOnHeld()) return nullptr;
    for (HeldRecord& h : m_header->m_held)
        if (h.id == m_heldId) return &h;
    return nullptr;
}

void View::endBrowse() {
    // Letting the cursor go hands its statement back to the store, and with it the read lock an
    // open statement holds on SQLite.
    m_cursor.reset();
    m_heldCursor.clear();
    m_heldBrowse = false;
    m_browsing = false;
    m_browseDone = false;
    m_implicit = false;
}

void View::loadRow(const Rows& row) {
    const auto& s = *m_schema;
    // Column k of the row belongs to the k-th stored field, so the schema's select list must name
    // the columns in the order of s.stored.
    for (int k = 0; k < s.stored.size(); ++k) {
        const int i = s.stored[k];
        m_values[i] = fromStoreValue(*s.fields[i], row.value(k));
    }
    // Fields kept in memory only start blank on every record.
    for (int i = 0; i < s.fields.size(); ++i)
        if (s.fields[i]->transient) m_values[i] = blankValue(*s.fields[i]);
    m_existing = true;
    m_deferred = -1;
    // Remembers the key as loaded. Update and remove address the row by it, so a key field changed
    // in the buffer still leads to the right row.
    m_originalKey = keyValues();
    ++m_generation;
}

// Gives the values in store form and in the order of primaryKey; whereKey pairs them with the
// columns by that position.
QVariantList View::keyValues() const {
    QVariantList out;
    for (int i : m_schema->primaryKey)
        out << toStoreValue(*m_schema->fields[i], m_values[i]);
    return out;
}

QString View::orderBy(bool ascending) const {
    // Two slots for each key: key 2 takes 4 for descending and 5 for ascending. The clause is kept
    // in the schema and so is built once for each slot.
    const int slot = m_order * 2 + int(ascending);
    if (const auto it = m_schema->orders.constFind(slot); it != m_schema->orders.constEnd())
        return *it;
    return *m_schema->orders.insert(slot, orderClause(ascending));
}

// With a key on field A and a primary key of A and B, ascending, the clause orders by A and then
// B; A is not repeated, as it is in used.
QString View::orderClause(bool ascending) const {
    const ViewDef& d = *m_schema->def;
    const KeyDef* key = d.key(m_order);
    QStringList terms;
    const QString dir = ascending ? " ASC" : " DESC";
    QSet<QString> used;
    if (key) {
        for (const auto& t : key->terms) {
            if (t.field.isEmpty()) {
                // An expression term is written as the catalogue gives it, unquoted, and does not
                // count as using a field.
                terms << t.expression + dir;
            } else {
                terms << m_session->store().quoted(t.field) + dir;
                used.insert(t.field);
            }
        }
    }
    // The primary key makes every order complete, so walks are repeatable.
    for (int i : m_schema->primaryKey) {
        const QString& name = m_schema->fields[i]->name;
        if (!used.contains(name)) terms << m_session->store().quoted(name) + dir;
    }
    return terms.isEmpty() ? QString() : " ORDER BY " + terms.join(", ");
}

// Pairs each link field with the header's current value, for limiting a detail to its header. It
// is empty without a header or while the header's record is not stored. The value comes from the
// header but is converted by the detail's field definition, as it is compared with the detail's
// column.
QVector<QPair<QString, QVariant>> View::headerLinks() const {
    QVector<QPair<QString, QVariant>> out;
    if (!m_header || !m_header->m_existing) return out;
    for (const QString& link : m_schema->def->linkFields) {
        const int hi = m_header->m_schema->indexOf(link);
        const int mi = m_schema->indexOf(link);
        if (hi >= 0 && mi >= 0)
            out.append({link, toStoreValue(*m_schema->fields[mi], m_header->m_values[hi])});
    }
    return out;
}

// Looks up one record by the key fields that were put or are not blank. The statement text depends
// only on which fields those are, so it is kept in the schema under a number built here: bits 0 to
// 31 for key fields, bit 33 for links, and the key number from bit 34 up. Key 1 with its first and
// third fields set gives 1 << 34 plus 1 plus 4.
bool View::read() {
    return guarded([&] {
        const ViewSchema& s = *m_schema;
        if (!s.def->stored()) return false;
        endBrowse();
        // The statement's shape: the key order, the key fields compared and the links.
        quint64 shape = quint64(m_order) << 34;
        QVariantList params;
        const KeyDef* key = s.def->key(m_order);
        // A view with no such key skips the search values, and the first record in order is read.
        if (key) {
            int bit = 0;
            for (const auto& t : key->terms) {
                if (t.field.isEmpty()) continue;
                Q_ASSERT(bit < 32);
                const int i = s.indexOf(t.field);
                const FieldDef& f = *s.fields[i];
                if (m_put.testBit(i) || !isBlank(f, m_values[i])) {
                    shape |= quint64(1) << bit;
                    params << toStoreValue(f, m_values[i]);
                }
                ++bit;
            }
            // With no key field to search by there is nothing to look up, so the answer is false
            // without a query.
            if (params.isEmpty()) return false;
        }
        const auto links = headerLinks();
        // One bit is enough for the links: which fields take part depends on the schemas, not on
        // the values.
        if (!links.isEmpty()) shape |= quint64(1) << 33;
        // Link values follow the key values, in the order readStatement writes their conditions.
        for (const auto& link : links)
            params << link.second;
        auto it = s.readStatements.constFind(shape);
        if (it == s.readStatements.constEnd())
            it = s.readStatements.insert(shape, readStatement(key, shape, links));
        // loadRow runs only when a row is found, so a failed read leaves the values the caller
        // put.
        return m_session->store().selectFirst(*it, params,
                                              [this](const Rows& row) { loadRow(row); });
    });
}

// Must count bits just as read does: field terms take one each, whether compared or not, and
// expression terms take none. Otherwise the conditions and the bound values no longer match.
QString View::readStatement(const KeyDef* key, quint64 shape,
                            const QVector<QPair<QString, QVariant>>& links) const {
    const ViewSchema& s = *m_schema;
    QStringList conds;
    if (key) {
        int bit = 0;
        for (const auto& t : key->terms) {
            if (t.field.isEmpty()) continue;
            if (shape & (quint64(1) << bit)) conds << s.columns[s.indexOf(t.field)] + " = ?";
            ++bit;
        }
    }
    for (const auto& link : links)
        conds << s.columns[s.indexOf(link.first)] + " = ?";
    QString sql = QString("SELECT %1 FROM %2").arg(s.selectList, s.table);
    if (!conds.isEmpty()) sql += " WHERE " + conds.join(" AND ");
    // When only the leading part of a key is given, the ascending order makes this the first
    // record of that group.
    return sql + orderBy(true) + " LIMIT 1";
}

void View::recordClear() {
    requireOpen();
    endBrowse();
    blank();
}

void View::recordCreate(int) {
    guarded([&] {
        // Set before the behaviour runs, so composed details already work on held rows while it
        // prepares the record. The argument of this method is not used.
        m_prepared = true;
        m_behaviour->prepare(*this, false);
    });
}

void View::init() {
    recordClear();
    recordCreate(0);
}

void View::order(int keyNumber) {
    requireOpen();
    // Key 0 is accepted for a view without keys, whose order is then the primary key alone, if it
    // has one.
    if (!m_schema->def->key(keyNumber) && !(keyNumber == 0 && m_schema->def->keys.isEmpty()))
        m_session->fail(QString("%1 (%2) has no key %3.")
                            .arg(m_schema->def->description, viewId())
                            .arg(keyNumber));
    // An open walk runs in the old key's order, so it ends here.
    endBrowse();
    m_order = keyNumber;
}

// Gives a copy, because the kept filters are shared through the schema and can be cleared by a
// later call.
CompiledFilter View::compiledFilter(const QString& filter) const {
    const ViewSchema& s = *m_schema;
    if (const auto it = s.filters.constFind(filter); it != s.filters.constEnd()) return *it;
    Store& store = m_session->store();
    CompiledFilter compiled;
    QString why;
    const bool ok = compileFilter(
        filter,
        [&s](const QString& name) -> const FieldDef* {
            const int i = s.indexOf(name);
            // Fields kept in memory only have no column, so a filter naming one is treated as
            // naming an unknown field.
            return i < 0 || s.fields[i]->transient ? nullptr : s.fields[i];
        },
        [&store](const FieldDef& f) { return store.quoted(f.name); }, store.isPostgres(), &compiled,
        &why);
    if (!ok)
        m_session->fail(QString("%1 (%2) cannot use the filter \"%3\": %4.")
                            .arg(s.def->description, viewId(), filterExcerpt(filter), why));
    // The whole cache is emptied when full instead of dropping single entries; a filter in use is
    // just compiled again.
    if (s.filters.size() >= ViewSchema::kKeptFilters) s.filters.clear();
    return *s.filters.insert(filter, std::move(compiled));
}

void View::startBrowse(const QString& filter, bool ascending, bool implicit) {
    endBrowse();
    // A view without a table can be browsed, but its walk is at its end from the start.
    if (!m_schema->def->stored()) {
        m_browsing = true;
        m_browseDone = true;
        return;
    }
    Store& store = m_session->store();
    // Compiled ahead of the choice between held and stored rows, so a bad filter fails the same
    // way for both.
    const CompiledFilter compiled = compiledFilter(filter);
    if (worksOnHeld()) {
        startHeldBrowse(compiled, ascending);
        m_implicit = implicit;
        m_browseGeneration = m_header->m_generation;
        return;
    }
    QStringList conds;
    // Parameters are bound by position: the filter's come first, as its condition does, then those
    // of the links.
    QVariantList params = compiled.params;
    if (!compiled.sql.isEmpty()) conds << compiled.sql;
    for (const auto& link : headerLinks()) {
        conds << store.quoted(link.first) + " = ?";
        params << link.second;
    }
    QString sql =
        QString("SELECT %1 FROM %2").arg(m_schema->selectList, store.quoted(m_schema->def->table));
    if (!conds.isEmpty()) sql += " WHERE " + conds.join(" AND ");
    sql += orderBy(ascending);
    m_cursor = store.selectPrepared(sql, params);
    m_browsing = true;
    m_implicit = implicit;
    // Remembers which header record this walk belongs to; fetch compares it before each step.
    m_browseGeneration = m_header ? m_header->m_generation : 0;
}

// The held records go through the same filter and order as stored ones: they are handed to the
// database as a table of values with the columns' own types.
void View::startHeldBrowse(const CompiledFilter& filter, bool ascending) {
    Store& store = m_session->store();
    const ViewSchema& s = *m_schema;
    const QString rowColumn = store.quoted("#ROW");
    QStringList rows;
    QVariantList params;
    for (const HeldRecord& h : m_header->m_held) {
        // The header's list mixes the rows of all its detail views, so only those of this view are
        // taken.
        if (h.schema->def->id != viewId()) continue;
        QStringList cells{"CAST(? AS BIGINT)"};
        // The row's number travels through the query in the extra column and is all that comes
        // back; fetch finds the values in the header's list by it.
        params << qlonglong(h.id);
        for (int i : s.stored) {
            const FieldDef& f = *s.fields[i];
            const QVariant v = fieldOf(h, f.name);
            cells << QString("CAST(? AS %1)").arg(Store::sqlType(f));
            params << toStoreValue(f, v.isValid() ? v : blankValue(f));
        }
        rows << "(" + cells.join(", ") + ")";
    }
    m_browsing = true;
    m_heldBrowse = true;
    // A VALUES list cannot be empty, so with no rows the walk ends without a query.
    if (rows.isEmpty()) {
        m_browseDone = true;
        return;
    }
    QStringList cols{rowColumn};
    for (int i : s.stored)
        cols << store.quoted(s.fields[i]->name);
    QString sql = QString("WITH %1 (%2) AS (VALUES %3) SELECT %4 FROM %1")
                      .arg(store.quoted("HELD"), cols.join(", "), rows.join(", "), rowColumn);
    if (!filter.sql.isEmpty()) sql += " WHERE " + filter.sql;
    // The rows stand before the WHERE clause, so their values are bound ahead of the filter's.
    params += filter.params;
    const QString order = orderBy(ascending);
    // The row number settles ties in the order the rows were added, ascending even when the walk
    // itself is descending.
    sql += (order.isEmpty() ? " ORDER BY " : order + ", ") + rowColumn;
    QSqlQuery q = store.select(sql, params);
    // All numbers are read out at once, so no statement stays open while the caller steps through
    // and changes the held rows.
    while (q.next())
        m_heldCursor << quint64(q.value(0).toLongLong());
}

void View::browse(const QString& filter, bool ascending) {
    guarded([&] { startBrowse(filter, ascending, false); });
}

bool View::fetch() {
    return guarded([&] {
        // A detail's walk ends when its header moves to another record; the next fetch walks
        // the new record's details.
        if (m_browsing && m_header && m_header->m_generation != m_browseGeneration) endBrowse();
        // A fetch without a browse walks all records of the current key in ascending order,
        // limited to the header's if there is one.
        if (!m_browsing) startBrowse(QString(), true, true);
        if (m_heldBrowse) {
            // A number whose row has gone since the walk began finds no match and the loop takes
            // the next. With rows 1, 2 and 3 and row 2 removed on the way, the walk gives 1 and
            // then 3.
            while (!m_browseDone && m_header && !m_heldCursor.isEmpty()) {
                const quint64 id = m_heldCursor.takeFirst();
                for (const HeldRecord& h : m_header->m_held) {
                    if (h.id != id) continue;
                    for (int i = 0; i < m_schema->fields.size(); ++i) {
                        const QVariant v = fieldOf(h, m_schema->fields[i]->name);
                        m_values[i] = v.isValid() ? v : blankValue(*m_schema->fields[i]);
                    }
                    m_put = QBitArray(int(m_schema->fields.size()));
                    m_existing = false;
                    m_deferred = -1;
                    m_originalKey.clear();
                    // Ties the buffer to the held row, so that update and remove change it in the
                    // header's list.
                    m_heldId = id;
                    ++m_generation;
                    return true;
                }
            }
            m_browseDone = true;
            return false;
        }
        // Once at its end the walk stays there: further fetches answer false until browse, order,
        // read or a clear ends it, or the header moves.
        if (m_browseDone || !m_cursor) return false;
        if (!m_cursor->next()) {
            // Hands the statement back as soon as the rows run out, without waiting for the next
            // browse.
            m_cursor.reset();
            m_browseDone = true;
            return false;
        }
        loadRow(*m_cursor);
        return true;
    });
}

// Links are set on both sides, so it does not matter whether the header is composed with the
// detail or the other way round. Empty entries in the list are passed over.
void View::compose(const QList<View*>& companions) {
    requireOpen();
    m_companions = companions;
    for (View* c : companions) {
        if (!c) continue;
        if (c->m_session != m_session)
            m_session->fail(
                QString("%1 cannot be composed with a view of another session.").arg(viewId()));
        // This view now holds a pointer to c, so c must be marked to have it cleared when c
        // closes.
        c->m_known = true;
        if (c->m_schema->def->headerId == viewId()) {
            c->m_header = this;
            m_known = true;
            if (!m_details.contains(c)) m_details.append(c);
        }
        if (m_schema->def->headerId == c->viewId()) {
            m_header = c;
            m_known = true;
            if (!c->m_details.contains(this)) c->m_details.append(this);
        }
    }
}

void View::process() {
    guarded([&] {
        // The behaviour works on the record's values, so a pending one is made first.
        settleDeferred();
        m_behaviour->process(*this);
    });
}

// Adds its values behind those already in params, which is why update fills in its SET values
// first. A view without a primary key gets no condition, and the statement then covers every row
// of its table.
QString View::whereKey(QVariantList* params) const {
    QStringList conds;
    Store& store = m_session->store();
    for (int k = 0; k < m_schema->primaryKey.size(); ++k) {
        conds << store.quoted(m_schema->fields[m_schema->primaryKey[k]]->name) + " = ?";
        *params << m_originalKey.value(k);
    }
    return conds.isEmpty() ? QString() : " WHERE " + conds.join(" AND ");
}

// Takes the schema and values as arguments, because writeHeld also uses it for rows of other
// views. It opens no transaction of its own; insert calls it inside one.
void View::writeNew(const ViewSchema& schema, const QVector<QVariant>& values) {
    Store& store = m_session->store();
    const ViewDef& d = *schema.def;
    if (!schema.primaryKey.isEmpty()) {
        QStringList conds;
        QVariantList params;
        for (int i : schema.primaryKey) {
            conds << store.quoted(schema.fields[i]->name) + " = ?";
            params << toStoreValue(*schema.fields[i], values[i]);
        }
        // Looks for the key beforehand so that a duplicate is reported with its field names and
        // values, not as a bare database error.
        QSqlQuery q = store.select(
            QString("SELECT 1 FROM %1 WHERE %2").arg(store.quoted(d.table), conds.join(" AND ")),
            params);
        if (q.next()) {
            QStringList key;
            for (int i : schema.primaryKey)
                key << QString("%1 \"%2\"").arg(schema.fields[i]->name, values[i].toString());
            m_session->fail(QString("%1 (%2): a record with %3 already exists.")
                                .arg(d.description, d.id, key.join(", ")));
        }
    }
    QStringList cols, marks;
    QVariantList params;
    for (int i : schema.stored) {
        cols << store.quoted(schema.fields[i]->name);
        marks << "?";
        params << toStoreValue(*schema.fields[i], values[i]);
    }
    store.execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(store.quoted(d.table), cols.join(", "), marks.join(", ")),
                  params);
}

// Runs after the header's own row is written, in the same transaction, so a failing detail takes
// the header back with it.
void View::writeHeld() {
    for (HeldRecord& h : m_held) {
        for (const QString& link : h.schema->def->linkFields) {
            const int di = h.schema->indexOf(link);
            const int hi = m_schema->indexOf(link);
            // Link values are taken over only now, because the header's behaviour may still set
            // them in beforeInsert.
            if (di >= 0 && hi >= 0) h.values[di] = m_values[hi];
        }
        writeNew(*h.schema, h.values);
    }
    m_held.clear();
}

void View::insert() {
    guarded([&] {
        const ViewDef& d = *m_schema->def;
        if (auto refused = m_session->store().takeRefusal(d.id, "insert"))
            m_session->fail(*refused);
        if (!d.stored())
            m_session->fail(QString("%1 (%2) does not add records.").arg(d.description, d.id));
        // The pending value is made before it could be written as a blank.
        settleDeferred();
        endBrowse();
        // A detail of a header that is itself new waits for the header's insert.
        if (m_header && !m_header->m_existing && m_header->m_session) {
            m_behaviour->beforeInsert(*this);
            // Only the header's list gets the row. Its number is kept, so a following update or
            // remove works on this same row.
            m_heldId = m_header->appendHeld(m_schema, m_values);
            m_existing = false;
            return;
        }
        // A detail of a stored header belongs to that header, whatever the caller put into the
        // link fields. The values arrive in store form and are turned back into held form.
        for (const auto& link : headerLinks())
            setValue(link.first,
                     fromStoreValue(*m_schema->fields[m_schema->indexOf(link.first)], link.second));
        try {
            m_session->store().inTransaction([&] {
                // The behaviour goes first, so what it sets is part of the row written and what it
                // refuses is not written.
                m_behaviour->beforeInsert(*this);
                writeNew(*m_schema, m_values);
                // Marked as stored before the details and afterInsert run, so the behaviour
                // already meets an existing record with its key.
                m_existing = true;
                m_originalKey = keyValues();
                writeHeld();
                m_behaviour->afterInsert(*this);
            });
        } catch (...) {
            // The rollback undoes the database but not these members, so they are put back by hand
            // before the error goes on to guarded.
            m_existing = false;
            m_originalKey.clear();
            throw;
        }
        // Moves only after the commit. A detail that walked the held rows then starts again on the
        // stored ones.
        ++m_generation;
    });
}

void View::update() {
    guarded([&] {
        const ViewDef& d = *m_schema->def;
        if (!m_existing) {
            // A held row has no database row yet: its copy in the header's list is replaced and no
            // SQL runs.
            if (HeldRecord* held = currentHeld()) {
                m_behaviour->beforeUpdate(*this);
                held->schema = m_schema;
                held->values = m_values;
                return;
            }
            // Some behaviours let a new record be updated; the call then succeeds and writes
            // nothing.
            if (m_behaviour->acceptsUpdateOfNew()) return;
            m_session->fail(QString("%1 (%2) has no current record to update; read or fetch "
                                    "the record first.")
                                .arg(d.description, d.id));
        }
        Store& store = m_session->store();
        if (auto refused = store.takeRefusal(d.id, "update")) m_session->fail(*refused);
        store.inTransaction([&] {
            m_behaviour->beforeUpdate(*this);
            QStringList sets;
            QVariantList params;
            for (int i : m_schema->stored) {
                sets << store.quoted(m_schema->fields[i]->name) + " = ?";
                params << toStoreValue(*m_schema->fields[i], m_values[i]);
            }
            // The row is found by the key as loaded, while SET carries the current values. A key
            // changed from A to B is written as B where the key is A.
            const QString where = whereKey(&params);
            const long long n = store.execute(
                QString("UPDATE %1 SET %2%3").arg(store.quoted(d.table), sets.join(", "), where),
                params);
            // No row matched the old key, so the failure rolls back what beforeUpdate may have
            // written.
            if (n == 0)
                m_session->fail(QString("%1 (%2): the record was changed or deleted by another "
                                        "task.")
                                    .arg(d.description, d.id));
        });
        // Taken over only after the commit, so a failed update still knows the key the row has in
        // the database.
        m_originalKey = keyValues();
    });
}

void View::remove() {
    guarded([&] {
        const ViewDef& d = *m_schema->def;
        if (!m_existing) {
            if (HeldRecord* held = currentHeld()) {
                m_behaviour->beforeDelete(*this);
                // Copied first, as held points into the list that the next line changes.
                const quint64 id = held->id;
                m_header->m_held.removeIf([id](const HeldRecord& h) { return h.id == id; });
                m_heldId = 0;
                return;
            }
            m_session->fail(
                QString("%1 (%2) has no current record to delete.").arg(d.description, d.id));
        }
        Store& store = m_session->store();
        store.inTransaction([&] {
            m_behaviour->beforeDelete(*this);
            QVariantList params;
            const QString where = whereKey(&params);
            store.execute(QString("DELETE FROM %1%2").arg(store.quoted(d.table), where), params);
            // The details of a header go with it.
            for (const ViewDef& detail : Catalogue::instance().views()) {
                if (detail.headerId != d.id || !detail.stored()) continue;
                QStringList conds;
                QVariantList dp;
                for (const QString& link : detail.linkFields) {
                    const int hi = m_schema->indexOf(link);
                    if (hi < 0) continue;
                    conds << store.quoted(link) + " = ?";
                    dp << toStoreValue(*m_schema->fields[hi], m_values[hi]);
                }
                // Without any condition the DELETE would empty the detail's table, so a detail
                // with no usable link is left alone.
                if (!conds.isEmpty())
                    store.execute(QString("DELETE FROM %1 WHERE %2")
                                      .arg(store.quoted(detail.table), conds.join(" AND ")),
                                  dp);
            }
        });
        // The field values stay in the buffer; only the tie to the stored row is gone, so a
        // following update or remove finds no record.
        m_existing = false;
        m_originalKey.clear();
    });
}

void View::cancel() {
    requireOpen();
    endBrowse();
    // Drops the detail rows waiting for this header. recordClear does not do this.
    m_held.clear();
}

// Accepts the call without any effect, apart from refusing it on a closed view.
void View::setOption(int) {
    requireOpen();
}

// Views point at each other with plain pointers, so the others must drop theirs before this one
// goes. A detail left without its header then behaves as a view of its own.
void View::detachSession() {
    endBrowse();
    // Forget this view wherever another view of the session knows it. Most views (single
    // reads) never meet another, and a session keeps many open.
    if (m_known) {
        for (View* c : m_session->openViews()) {
            if (c == this) continue;
            c->m_companions.removeAll(this);
            c->m_details.removeAll(this);
            if (c->m_header == this) c->m_header = nullptr;
        }
    }
    m_companions.clear();
    m_details.clear();
    m_header = nullptr;
    m_held.clear();
    // Cleared last, because the loop above still needs the session for its open views. From here
    // on the view counts as closed.
    m_session = nullptr;
}

void View::close() {
    if (!m_session) return;
    // Copied because detachSession clears the member. Closing a second time does nothing.
    Session* s = m_session;
    detachSession();
    s->detach(this);
}

} // namespace erp::sim
