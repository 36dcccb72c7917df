#pragma once
// The calls a session's views take and the records the session reads, handed one by one to an
// observer while one is set: measuring tools record what a piece of work asks of the ERP and
// replay it on its own. Nothing is handed over, and nothing costs, while none is set.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace erp {

class View;

struct TraceCall {
    enum class Kind {
        Open, // text: view id, module: module
        Put,  // text: field, value, flag: verify
        Get,  // text: field
        Read,
        Init,
        RecordClear,
        RecordCreate, // number: mode
        Order,        // number: key
        Browse,       // text: filter, flag: ascending
        Fetch,
        Compose, // companions
        Process,
        Insert,
        Update,
        Remove,
        Finish,
        Cancel,
        Close,
        SetOption, // number: value
        Gone,      // the view was destroyed
        Company,   // the company record read (not answered from a hold)
        Currency,  // text: code (not answered from a hold)
        Hold,      // flag: the first ReadsHold taken (true) or the last let go of (false)
    };
    explicit TraceCall(Kind kind, QString text = {}, QVariant value = {}, int number = 0,
                       bool flag = false)
        : kind(kind), text(std::move(text)), value(std::move(value)), number(number), flag(flag) {}

    Kind kind;
    const View* view = nullptr; // none for the session's own reads
    QString text;
    QString module;
    QVariant value;
    int number = 0;
    bool flag = false;
    QList<const View*> companions;
};

class TraceObserver {
public:
    virtual ~TraceObserver() = default;
    virtual void called(const TraceCall& call) = 0;
};

namespace detail {
// Shared by a session and the views it opened, which may outlive it.
struct TraceSlot {
    TraceObserver* observer = nullptr;
};
} // namespace detail

} // namespace erp
