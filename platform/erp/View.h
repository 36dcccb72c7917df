#pragma once
#include "Trace.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace erp {

namespace sim {
class View;
} // namespace sim

enum class FieldType { Text, Integer, Decimal, Date, Bool };

// The presentation type of a field whose values are shown through a list of texts.
constexpr int kPresentationList = 76;

// One entry of a field's presentation list: a stored value and the text shown for it. A text
// field's entries are the character codes of the values' first characters; a truth value's
// entries are 0 (false) and 1 (true).
struct PresentationEntry {
    qlonglong value = 0;
    QString text;
};

// A field of a view as the ERP describes it to its callers.
struct Field {
    QString name; // upper case, as the view spells it
    QString description;
    FieldType type = FieldType::Text;
    int size = 0;             // texts: the number of characters kept
    int decimals = 0;         // decimals: the places a value is rounded to
    int presentationType = 0; // kPresentationList when the field has a presentation list
    QList<PresentationEntry> presentation;

    // The text of the presentation entry of a value; empty when there is none.
    QString presentationText(qlonglong value) const;
};

// An open view: one record at a time of one kind of ERP data. Operations that the ERP refuses
// add an entry to the session's error list and throw erp::Error; a value of the wrong type
// (Null included) throws erp::Error with errTypeMismatch and leaves the list alone.
class View {
public:
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    QString viewId() const;
    QString moduleId() const;
    QString description() const;

    // The view's fields: name, description, type, size.
    int fieldCount() const;
    const Field& field(int index) const;
    // -1 when the view has no such field (the name's letter case and blanks around it ignored).
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // True when the field can hold the value as it stands, so that a put neither refuses it
    // nor cuts it: a text no longer than the field, any other value one of the field's type.
    // False for a field the view does not have.
    bool canHold(const QString& field, const QVariant& value) const;

    // Puts a value into a field. A checked put lets the view react (defaults of a customer,
    // checks); an unchecked put only stores the value.
    void put(const QString& field, const QVariant& value, bool verify = true);
    QVariant get(const QString& field) const;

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
    int currentOrder() const;
    // Selects the records meeting the filter, in the current key order.
    void browse(const QString& filter, bool ascending = true);
    // Loads the next record; false when none is left. Without a browse it walks every
    // record (of a composed detail: the current header's, those not yet inserted with a new
    // header included) from the first.
    bool fetch();
    // Companion views; nullptr stands for an empty slot. A detail view and its header work
    // together: the detail browses within the header's record, and details inserted while the
    // header is new are written with the header's insert.
    void compose(const QList<View*>& companions);
    void process();
    void insert();
    void update();
    void remove();
    // Ends the work on the current record once it is written; nothing more is kept for it.
    void finish();
    // Ends a browse and drops a new record's held details.
    void cancel();
    void close();
    // False once closed, also when the session signed off or went.
    bool isOpen() const;
    // A further view setting; accepted, with no effect on the data.
    void setOption(int value);
    bool isClosed() const;

private:
    friend class Session;
    View(std::unique_ptr<sim::View> view, std::shared_ptr<detail::TraceSlot> trace);

    bool traced() const { return m_trace->observer != nullptr; }
    // Hands the call, made on this view, to the session's observer; only while traced().
    void note(TraceCall call) const;

    std::unique_ptr<sim::View> m_sim;
    std::shared_ptr<detail::TraceSlot> m_trace;
    mutable QList<Field> m_fields; // described on first use
};

} // namespace erp
