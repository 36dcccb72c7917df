#pragma once
#include "Catalogue.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace erp::sim {

class Rows;
class Session;
class ViewBehaviour;
struct CompiledFilter;
struct ViewSchema;

// The ERP's side of an open view: one record at a time of one kind of ERP data. Operations that
// the ERP refuses are entered in the session's error list and throw Refusal; a value of the
// wrong type (Null included) throws a type-mismatch Refusal and enters nothing.
class View {
public:
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    QString viewId() const;
    QString moduleId() const { return m_moduleId; }
    QString description() const;

    // The view's fields: name, description, type, size.
    int fieldCount() const;
    const FieldDef& field(int index) const;
    // -1 when the view has no such field (the name's letter case and blanks around it ignored).
    int fieldIndex(const QString& name) const;
    // True when the field holds the value as it stands: a text no longer than the field, any
    // other value one that converts to the field's type.
    bool canHold(int index, const QVariant& value) const;

    // Puts a value into a field. A checked put lets the view react (defaults of a customer,
    // checks); an unchecked put only stores the value.
    void put(const QString& field, const QVariant& value, bool verify = true);
    // Not const: the first read of a deferred field makes its value (see deferValue).
    QVariant get(const QString& field);

    // Reads the record whose key fields (of the current key order) hold the values put; key
    // fields left blank and not put are not compared. A one-record view reads its record.
    // False when there is none (no error).
    bool read();
    // Prepares a new record with the view's defaults.
    void init();
    void recordClear();
    void recordCreate(int mode = 0);
    // Sets the key order (0 is the primary key).
    void order(int keyNumber);
    int currentOrder() const { return m_order; }
    // Selects the records meeting the filter, in the current key order.
    void browse(const QString& filter, bool ascending = true);
    // Loads the next record; false when none is left. Without a browse it walks every
    // record (of a composed detail: the current header's, held ones included; see
    // worksOnHeld) from the first.
    bool fetch();
    // Companion views; nullptr stands for an empty slot. A detail view and its header work
    // together: the detail browses within the header's record, and details inserted while the
    // header is new are written with the header's insert.
    void compose(const QList<View*>& companions);
    void process();
    void insert();
    void update();
    void remove();
    // Ends a browse and drops a new record's held details.
    void cancel();
    void close();
    // A further view setting; accepted, with no effect on the data.
    void setOption(int value);
    bool isClosed() const { return m_session == nullptr; }

    // ---- For the view behaviours.
    // False once closed, also when its session signed off.
    bool isOpen() const { return m_session != nullptr; }
    Session& session() const;
    const ViewSchema& schema() const { return *m_schema; }
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Sets a field without checks or reactions (the value is converted to the field's type).
    void setValue(const QString& field, const QVariant& value);
    QVariant value(const QString& field) { return get(field); }
    // The value of a field of this new record is made only when first needed: read, processed
    // or inserted. A new document's number is taken so from its counter, and a record begun
    // only to browse the view takes none. A put of the field gives it the value put instead;
    // the record cleared, read or fetched drops it.
    void deferValue(const QString& field, std::function<QVariant(View&)> make);
    bool isNew() const { return !m_existing; }
    // True when the field was put since the record was prepared.
    bool wasPut(const QString& field) const;
    View* header() const { return m_header; }
    // Records held for this (new) header: their schema and values.
    struct HeldRecord {
        std::shared_ptr<const ViewSchema> schema;
        QVector<QVariant> values;
        quint64 id = 0; // stays the same while the record is held
    };
    const QList<HeldRecord>& heldDetails() const { return m_held; }
    // A field of a held record; invalid when its view has no such field.
    static QVariant fieldOf(const HeldRecord& record, const QString& field);
    // Holds a record of a detail view for this header's insert, as if it had been inserted
    // through a composed view (fields not given are blank). The header must be new.
    void holdDetail(const QString& detailViewId, const QVariantMap& values);
    // Drops the held records of a detail view.
    void dropHeldDetails(const QString& detailViewId);
    // True while this composed detail works on the records held by its header: the header is
    // a new record prepared by init or record create. Browse, fetch, update and delete then
    // act on those records.
    bool worksOnHeld() const;

private:
    friend class Session;
    View(Session* session, std::shared_ptr<const ViewSchema> schema, const QString& moduleId);

    void requireOpen() const;
    int requireField(const QString& name) const;
    void blank();
    void endBrowse();
    void loadRow(const Rows& row);
    QVariantList keyValues() const;
    // Made once per schema, key order and direction.
    QString orderBy(bool ascending) const;
    QString orderClause(bool ascending) const;
    // The filter's condition, compiled once per schema and text.
    CompiledFilter compiledFilter(const QString& filter) const;
    QString readStatement(const KeyDef* key, quint64 shape,
                          const QVector<QPair<QString, QVariant>>& links) const;
    QString whereKey(QVariantList* params) const;
    QVector<QPair<QString, QVariant>> headerLinks() const;
    void writeNew(const ViewSchema& schema, const QVector<QVariant>& values);
    void writeHeld();
    void startBrowse(const QString& filter, bool ascending, bool implicit);
    void startHeldBrowse(const CompiledFilter& filter, bool ascending);
    HeldRecord* currentHeld() const;
    quint64 appendHeld(const std::shared_ptr<const ViewSchema>& schema,
                       const QVector<QVariant>& values);
    void detachSession();
    // Makes the deferred field's value now, when one is waiting.
    void settleDeferred();
    template <typename Fn> auto guarded(Fn&& fn) -> decltype(fn());

    Session* m_session;
    std::shared_ptr<const ViewSchema> m_schema;
    QString m_moduleId;
    std::unique_ptr<ViewBehaviour> m_behaviour;
    QVector<QVariant> m_values;
    QBitArray m_put;
    bool m_existing = false;
    bool m_prepared = false; // a new record made by record create (or init)
    int m_deferred = -1;     // the field whose value waits for m_makeDeferred
    std::function<QVariant(View&)> m_makeDeferred;
    quint64 m_heldId = 0; // the header's held record this detail stands on
    QVariantList m_originalKey;
    int m_order = 0;

    std::unique_ptr<Rows> m_cursor;
    QList<quint64> m_heldCursor; // a browse of held records: their ids, in order
    bool m_heldBrowse = false;
    bool m_browsing = false;
    bool m_browseDone = false;
    bool m_implicit = false;
    quint64 m_browseGeneration = 0;
    quint64 m_generation = 0; // changes whenever the record this view stands on changes

    View* m_header = nullptr;
    QList<View*> m_details;
    QList<View*> m_companions;
    bool m_known = false; // another view has held it as a companion, detail or header
    QList<HeldRecord> m_held;
    quint64 m_lastHeldId = 0;
};

} // namespace erp::sim
