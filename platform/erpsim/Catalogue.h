#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace erp::sim {

enum class FieldType { Text, Integer, Decimal, Date, Bool };

// One entry of a field's presentation list: a stored value and the text shown for it. A text
// field's entries are the character codes of the values' first characters; a truth value's
// entries are 0 (false) and 1 (true).
struct PresentationEntry {
    qlonglong value = 0;
    QString text;
};

// One field of a view as the catalogue defines it.
struct FieldDef {
    QString name; // upper case, as the view spells it
    FieldType type = FieldType::Text;
    int size = 0;     // texts: the number of characters kept
    int decimals = 0; // decimals: the places a value is rounded to
    QString description;
    QString minRelease; // empty: every release
    QString maxRelease;
    QVariant defaultValue;                 // already of the field's type
    bool transient = false;                // held by the view, never stored
    QList<PresentationEntry> presentation; // the texts a coded field's values are shown by

    // The text of the presentation entry of a value; empty when there is none.
    QString presentationText(qlonglong value) const;
};

// One term of a key order: a field, or (in parentheses in the catalogue) an ordering expression.
struct KeyTerm {
    QString field;
    QString expression;
};

struct KeyDef {
    int number = 0;
    QList<KeyTerm> terms;
};

struct ViewDef {
    QString id;
    QString module;
    QString table; // empty: the view keeps its record in memory only
    QString description;
    QString minRelease;
    QString maxRelease;
    QList<FieldDef> fields;
    QList<KeyDef> keys;
    QString headerId; // a detail of this view
    QStringList linkFields;

    const FieldDef* field(const QString& name) const;
    const KeyDef* key(int number) const;
    bool stored() const { return !table.isEmpty(); }
};

// Releases compare as the ERP numbers them: "52A" < "53A" < "53B" < "54A".
int compareReleases(const QString& a, const QString& b);
// True when a release lies within [minRelease, maxRelease] (empty bounds are open).
bool releaseWithin(const QString& release, const QString& minRelease, const QString& maxRelease);

// The ERP's view catalogue, held as data (the resource :/erp/views.txt).
class Catalogue {
public:
    // The catalogue of the ERP, loaded once.
    static const Catalogue& instance();
    // Parses a catalogue text; throws Refusal on a malformed line.
    static std::shared_ptr<Catalogue> parse(const QString& text);

    const ViewDef* view(const QString& viewId) const;
    const QList<ViewDef>& views() const { return m_views; }

private:
    QList<ViewDef> m_views;
    QHash<QString, int> m_index;
};

} // namespace erp::sim
