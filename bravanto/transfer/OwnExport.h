#pragma once
// The export of an own customer or item into the ERP, and the saves of one, as one workstation
// at a time does them from what the quote database holds (ErpIntent.h). The ERP record is
// recorded before its insert, so an export stopped anywhere is finished by the next one, on any
// workstation, with no second ERP customer or item; the program's own marks of it are written
// in one transaction; and a save never writes back what only an export sets.

#include "ErpIntent.h"

#include "common/ErrorReporting.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace transfer::ownexport {

enum class Record { Customer, Item };

// A save or a delete refused for what the database holds: another workstation is exporting the
// record now, exported it since the window read it, or deleted it; or an export that did not
// end left it in the ERP. Reporter::run shows it as a box of its own title. refused: what became
// of the write, as the box says it.
class Refused : public common::Refusal {
public:
    enum class Why { BeingExported, Exported, Deleted, ExportNotEnded };
    Refused(Record record, const QString& number, Why why, const QString& refused);
};

// What a write found of the stored record, for the window to show after it: the record as the
// window read it, the stored one (exported elsewhere meanwhile), or none (deleted meanwhile).
enum class Found { AsRead, Exported, Gone };

// What an export came to: true when the ERP holds the record and the quote database records
// it so, made by this export or found made by another workstation.
struct Outcome {
    enum class Kind {
        Exported,
        ExportedElsewhere,
        BeingExportedElsewhere,
        DeletedElsewhere,
        Failed
    };
    Kind kind = Kind::Failed;
    // For a record another workstation exported, is exporting or deleted: what the box told the
    // user, for the window's status bar to say the same.
    QString told;

    explicit operator bool() const {
        return kind == Kind::Exported || kind == Kind::ExportedElsewhere;
    }
};

// The columns of the record's table that only an export writes; a save leaves them alone.
bool exportOnly(const QString& column);

// In a save's or a delete's transaction, before its write: reads the stored row (held on the
// server engine; the embedded engine's write transaction holds the database) and throws Refused
// while another workstation exports the record, or once it was exported (found Exported).
// number: the record's number as the window holds it. Throws adodb::Error on a database failure.
// A save refuses a record gone (found Gone), which nothing writes again.
void checkSave(Record record, int id, const QString& number, Found& found);
// A delete passes a record gone, which leaves it nothing to do, and refuses one that an export
// which did not end left in the ERP (its next export records it). Throws erp::Error too.
void checkDelete(Record record, int id, const QString& number, Found& found);

// One export of a record, from its claim to the program's record of it.
class Export {
public:
    // number: the record's number as the program keeps it.
    Export(Record record, int id, QString number);
    ~Export();
    Export(const Export&) = delete;
    Export& operator=(const Export&) = delete;

    // Takes the claim and reads what the database holds. False when the export cannot go on:
    // another workstation is exporting the record or deleted it (said in a box), or the
    // database failed (reported under procedure).
    bool start(const QString& procedure);
    // The stored record says exported: nothing is sent.
    bool exported() const { return m_exported; }
    // An earlier run recorded the record as sent: the ERP may hold it.
    bool sent() const { return m_sent; }
    // Before the ERP's insert. Throws on a database failure.
    void sending(const QString& erpNumber);
    // The ERP holds the record; steps after its insert may be left. Throws.
    void made();
    // Nothing of the record reached the ERP: its record of sending goes. Never throws.
    void notSent();
    // In one transaction: the program's marks of the export (each throws on a failure), and
    // the record that it is done. False (reported under procedure) when the database refused.
    bool record(const QString& procedure, const std::function<void()>& marks);
    // The box that says another workstation exported the record.
    void tellExportedElsewhere();
    // What the export came to, done telling whether its steps were all made and recorded.
    Outcome outcome(bool done) const;

private:
    Record m_record;
    int m_id;
    QString m_number;
    std::unique_ptr<intent::Claim> m_claim;
    bool m_exported = false;
    bool m_sent = false;
    std::optional<Outcome> m_elsewhere; // what another workstation did, as told
};

} // namespace transfer::ownexport
