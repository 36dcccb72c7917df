/*
 * Turns the text of the view catalogue into view definitions and answers look-ups on them. Parsing
 * goes line by line: each line is cut into words, the first word selects the kind, and every kind
 * but VIEW adds to the view opened last. References to fields and header views from keys and
 * details are checked after the last line, so those may point forward. Any error ends the parse
 * with a Refusal, so a caller gets a complete catalogue or none. The shared instance is parsed on
 * first use and handed out as const, and the pointers returned by look-ups point into it.
 */
#include "Catalogue.h"

#include "Refusal.h"

#include <QFile>
#include <QRegularExpression>

namespace erp::sim {
namespace {

[[noreturn]] void malformed(int line, const QString& why) {
    throw Refusal{Refusal::Refused, QString("View catalogue, line %1: %2").arg(line).arg(why)};
}

// Splits a catalogue line into words; "quoted text" is one word (without its quotes).
QStringList words(const QString& line) {
    QStringList out;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n) break;
        // A quote counts only at the start of a word: DEFAULT="a b" splits at the space, while ""
        // gives an empty word. An unclosed quote runs to the end of the line.
        if (line[i] == '"') {
            const int end = int(line.indexOf('"', i + 1));
            out << line.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
        } else if (line[i] == '(') {
            const int end = int(line.indexOf(')', i));
            // The parentheses stay on the word because KEY lines tell an expression from a field
            // name by them. The word ends at the first closing parenthesis.
            out << line.mid(i, (end < 0 ? n : end + 1) - i);
            i = end < 0 ? n : end + 1;
        } else {
            int j = i;
            while (j < n && !line[j].isSpace())
                ++j;
            out << line.mid(i, j - i);
            i = j;
        }
    }
    return out;
}

// "TEXTSTRE{1-4}" -> TEXTSTRE1 .. TEXTSTRE4; "OPT{002,003}ACTV" -> OPT002ACTV, OPT003ACTV.
QStringList expandName(const QString& pattern, int line) {
    // Only the first pair of braces is expanded; a name without braces comes back as the single
    // entry.
    const int open = int(pattern.indexOf('{'));
    if (open < 0) return {pattern};
    const int close = int(pattern.indexOf('}', open));
    if (close < 0) malformed(line, "unclosed { in " + pattern);
    const QString prefix = pattern.left(open);
    const QString suffix = pattern.mid(close + 1);
    const QString inner = pattern.mid(open + 1, close - open - 1);
    QStringList out;
    static const QRegularExpression range("^(\\d+)-(\\d+)$");
    const auto m = range.match(inner);
    if (m.hasMatch()) {
        // Range ends are read as numbers, so leading zeros are lost: {01-03} gives 1, 2, 3. Names
        // that need the zeros must be listed with commas, which keeps each part as written.
        for (int k = m.captured(1).toInt(); k <= m.captured(2).toInt(); ++k)
            out << prefix + QString::number(k) + suffix;
    } else {
        for (const QString& part : inner.split(','))
            out << prefix + part.trimmed() + suffix;
    }
    return out;
}

// Text that is not a number becomes 0 for the numeric types. A truth value is held as a whole
// number, so its default is written 0 or 1.
QVariant typedDefault(FieldType type, const QString& text) {
    switch (type) {
    case FieldType::Text:
        return text;
    case FieldType::Integer:
    case FieldType::Bool:
        return text.toLongLong();
    case FieldType::Decimal:
        return text.toDouble();
    case FieldType::Date:
        // An invalid QVariant is also what a field without a default holds.
        return QVariant();
    }
    return {};
}

// Release texts: two digits and a letter. Unknown forms sort by plain text.
QString releaseKey(const QString& r) {
    return r.trimmed().toUpper();
}

} // namespace

int compareReleases(const QString& a, const QString& b) {
    // The comparison goes character by character, which orders releases correctly only while they
    // have equally many digits: "9A" would sort after "10A".
    return QString::compare(releaseKey(a), releaseKey(b));
}

bool releaseWithin(const QString& release, const QString& minRelease, const QString& maxRelease) {
    // Both bounds are inclusive: with a minimum of 53A, release 53A passes and 52A does not.
    if (!minRelease.isEmpty() && compareReleases(release, minRelease) < 0) return false;
    if (!maxRelease.isEmpty() && compareReleases(release, maxRelease) > 0) return false;
    return true;
}

QString FieldDef::presentationText(qlonglong value) const {
    for (const auto& e : presentation)
        if (e.value == value) return e.text;
    return {};
}

// The match is case-sensitive and names are stored in upper case, so callers must pass upper case.
// The pointer is valid only as long as the field list is unchanged.
const FieldDef* ViewDef::field(const QString& name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Looks for the number written in the catalogue, not the position in the list. Parsing does not
// reject repeated numbers; the first one wins.
const KeyDef* ViewDef::key(int number) const {
    for (const auto& k : keys)
        if (k.number == number) return &k;
    return nullptr;
}

std::shared_ptr<Catalogue> Catalogue::parse(const QString& text) {
    auto cat = std::make_shared<Catalogue>();
    ViewDef* current = nullptr;
    const QStringList lines = text.split('\n');
    static const QRegularExpression typeRe("^([TINDB])(\\d*)$");
    for (int ln = 0; ln < lines.size(); ++ln) {
        const QString line = lines[ln].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList w = words(line);
        const QString kind = w.value(0);
        const int lineNo = ln + 1;
        // Reads the trailing options of a VIEW or FIELD line, in any order. A null target turns
        // its option off, so DEFAULT= or TRANSIENT on a VIEW line is refused as unknown.
        auto options = [&](int from, QString* minR, QString* maxR, QString* def, bool* trans) {
            for (int i = from; i < w.size(); ++i) {
                if (w[i].startsWith("MIN="))
                    *minR = w[i].mid(4);
                else if (w[i].startsWith("MAX="))
                    *maxR = w[i].mid(4);
                else if (def && w[i].startsWith("DEFAULT="))
                    *def = w[i].mid(8);
                else if (trans && w[i] == "TRANSIENT")
                    *trans = true;
                else
                    malformed(lineNo, "unknown option " + w[i]);
            }
        };
        if (kind == "VIEW") {
            if (w.size() < 5)
                malformed(lineNo, "VIEW needs an id, a module, a table and a description");
            ViewDef v;
            v.id = w[1].toUpper();
            v.module = w[2].toUpper();
            // A table of "-" leaves the name empty, which makes stored() false.
            v.table = w[3] == "-" ? QString() : w[3].toUpper();
            v.description = w[4];
            options(5, &v.minRelease, &v.maxRelease, nullptr, nullptr);
            if (cat->m_index.contains(v.id)) malformed(lineNo, "view " + v.id + " defined twice");
            // The size before the append is the position the view is about to take.
            cat->m_index.insert(v.id, int(cat->m_views.size()));
            cat->m_views.append(v);
            // Taken again after each append, since growing the list may move the views and leave
            // an older pointer dangling.
            current = &cat->m_views.last();
        } else if (!current) {
            malformed(lineNo, kind + " before any VIEW");
        } else if (kind == "KEY") {
            KeyDef k;
            bool ok = false;
            // A missing number reads as an empty word, which fails the conversion and is refused
            // below.
            k.number = w.value(1).toInt(&ok);
            if (!ok) malformed(lineNo, "KEY needs a number");
            for (int i = 2; i < w.size(); ++i) {
                // Expressions keep their case and are not checked later, unlike field names.
                if (w[i].startsWith('('))
                    k.terms.append(KeyTerm{QString(), w[i]});
                else
                    k.terms.append(KeyTerm{w[i].toUpper(), QString()});
            }
            current->keys.append(k);
        } else if (kind == "DETAIL") {
            if (w.size() < 3) malformed(lineNo, "DETAIL needs a header view and link fields");
            current->headerId = w[1].toUpper();
            for (int i = 2; i < w.size(); ++i)
                current->linkFields << w[i].toUpper();
        } else if (kind == "FIELD") {
            if (w.size() < 3) malformed(lineNo, "FIELD needs a name and a type");
            const auto m = typeRe.match(w[2]);
            if (!m.hasMatch()) malformed(lineNo, "unknown field type " + w[2]);
            FieldDef f;
            const QChar t = m.captured(1).at(0);
            const int num = m.captured(2).toInt();
            f.type = t == 'T'   ? FieldType::Text
                     : t == 'I' ? FieldType::Integer
                     : t == 'N' ? FieldType::Decimal
                     : t == 'D' ? FieldType::Date
                                : FieldType::Bool;
            if (f.type == FieldType::Text) f.size = num > 0 ? num : 60;
            // A bare N means 4 decimals but N0 means none, hence the test on the text rather than
            // the number. For texts, T and T0 both give 60 characters.
            if (f.type == FieldType::Decimal) f.decimals = m.captured(2).isEmpty() ? 4 : num;
            int from = 3;
            // The description is optional: a fourth word that contains "=" or is TRANSIENT is read
            // as an option instead.
            if (w.size() > 3 && !w[3].contains('=') && w[3] != "TRANSIENT") {
                f.description = w[3];
                from = 4;
            }
            QString def;
            options(from, &f.minRelease, &f.maxRelease, &def, &f.transient);
            f.defaultValue = def.isEmpty() ? QVariant() : typedDefault(f.type, def);
            const QStringList names = expandName(w[1].toUpper(), lineNo);
            for (const QString& name : names) {
                FieldDef g = f;
                g.name = name;
                // Expanded fields share one description, told apart by the digits after the
                // prefix: TEXTSTRE{1-4} with "Address" gives "Address 1" for TEXTSTRE1, and
                // OPT{002,003}ACTV adds "002" and "003".
                if (g.description.isEmpty())
                    g.description = name;
                else if (names.size() > 1)
                    g.description = f.description + ' ' +
                                    name.mid(w[1].indexOf('{')).remove(QRegularExpression("\\D"));
                // Fields are appended one by one, so a name repeated within a single pattern is
                // caught too.
                if (current->field(name))
                    malformed(lineNo, "field " + name + " defined twice in " + current->id);
                current->fields.append(g);
            }
        } else if (kind == "LIST") {
            // LIST <field> <value> "<text>" [<value> "<text>" ...]
            if (w.size() < 4 || w.size() % 2 != 0)
                malformed(lineNo, "LIST needs a field and pairs of a value and a text");
            // Built once and given to every field the pattern names.
            QList<PresentationEntry> entries;
            for (int i = 2; i + 1 < w.size(); i += 2) {
                bool ok = false;
                const qlonglong value = w[i].toLongLong(&ok);
                if (!ok) malformed(lineNo, "a LIST value must be a whole number: " + w[i]);
                entries.append(PresentationEntry{value, w[i + 1]});
            }
            for (const QString& name : expandName(w[1].toUpper(), lineNo)) {
                FieldDef* f = nullptr;
                for (auto& candidate : current->fields)
                    if (candidate.name == name) f = &candidate;
                // Unlike a KEY, a LIST must come after the FIELD line it refers to.
                if (!f) malformed(lineNo, "LIST of an unknown field " + name);
                // A later LIST for the same field replaces the earlier entries.
                f->presentation = entries;
            }
        } else {
            malformed(lineNo, "unknown line kind " + kind);
        }
    }
    // Keys and links must name fields of their view.
    for (const auto& v : cat->m_views) {
        // Runs after all lines are read because a KEY or DETAIL may precede the FIELD lines it
        // names, and a header view may be defined after its details.
        for (const auto& k : v.keys)
            for (const auto& t : k.terms)
                if (!t.field.isEmpty() && !v.field(t.field))
                    malformed(0, "key field " + t.field + " is not a field of " + v.id);
        for (const auto& l : v.linkFields)
            if (!v.field(l)) malformed(0, "link field " + l + " is not a field of " + v.id);
        if (!v.headerId.isEmpty() && !cat->m_index.contains(v.headerId))
            malformed(0, "header view " + v.headerId + " of " + v.id + " is not defined");
    }
    return cat;
}

const Catalogue& Catalogue::instance() {
    // Initialised on the first call, once even when threads race for it. If loading throws, the
    // variable stays uninitialised and the next call tries again.
    static const std::shared_ptr<Catalogue> cat = [] {
        QFile f(":/erp/views.txt");
        if (!f.open(QIODevice::ReadOnly))
            throw Refusal{Refusal::Refused, "The view catalogue of the ERP is missing."};
        return parse(QString::fromUtf8(f.readAll()));
    }();
    return *cat;
}

const ViewDef* Catalogue::view(const QString& viewId) const {
    // Ids are indexed in upper case, so the request is brought to the same form: " oe0520 " finds
    // OE0520. An unknown id gives null.
    const auto it = m_index.constFind(viewId.trimmed().toUpper());
    return it == m_index.constEnd() ? nullptr : &m_views[*it];
}

} // namespace erp::sim
