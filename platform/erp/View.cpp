/*
 * Forwards a view's operations to the simulator's view that it owns. The usual path is to note the
 * call for the observer if one is set, then run it through throughErp, so a refused operation is
 * still traced. Descriptive queries such as fieldCount(), fieldIndex() and isOpen() go straight to
 * the simulator and leave no trace. Field descriptions are translated into the client's types once
 * and kept in the view.
 */
#include "View.h"

#include "SimCall.h"

#include "platform/erpsim/View.h"

namespace erp {

using detail::throughErp;

namespace {

FieldType typeOf(sim::FieldType type) {
    // The switch has no default label, so a compiler can warn when a new simulator type lacks a
    // case. Reaching the end is undefined behaviour in release builds; a new type needs its case
    // here.
    switch (type) {
    case sim::FieldType::Text:
        return FieldType::Text;
    case sim::FieldType::Integer:
        return FieldType::Integer;
    case sim::FieldType::Decimal:
        return FieldType::Decimal;
    case sim::FieldType::Date:
        return FieldType::Date;
    case sim::FieldType::Bool:
        return FieldType::Bool;
    }
    Q_UNREACHABLE();
    return FieldType::Text;
}

Field described(const sim::FieldDef& def) {
    Field f;
    f.name = def.name;
    f.description = def.description;
    f.type = typeOf(def.type);
    f.size = def.size;
    f.decimals = def.decimals;
    for (const auto& e : def.presentation)
        f.presentation.append(PresentationEntry{e.value, e.text});
    // The type follows from the list: a field without entries gets 0, so callers can test
    // presentationType alone.
    f.presentationType = f.presentation.isEmpty() ? 0 : kPresentationList;
    return f;
}

} // namespace

QString Field::presentationText(qlonglong value) const {
    // The first match wins if two entries share a value.
    for (const auto& e : presentation)
        if (e.value == value) return e.text;
    return {};
}

View::View(std::unique_ptr<sim::View> view, std::shared_ptr<detail::TraceSlot> trace)
    : m_sim(std::move(view)), m_trace(std::move(trace)) {
    // Both pointers are used without checks everywhere else, so neither may be null.
    Q_ASSERT(m_sim && m_trace);
}

View::~View() {
    // Runs while the members still exist. The observer must not throw here, because an exception
    // leaving a destructor ends the program. It should also forget the pointer, as a later view
    // may get the same address.
    if (traced()) note(TraceCall(TraceCall::Kind::Gone));
}

void View::note(TraceCall call) const {
    // Stamps the call with this view, so callers need not set it. The observer is used unchecked,
    // which is why each caller tests traced() first.
    call.view = this;
    m_trace->observer->called(call);
}

QString View::viewId() const {
    return m_sim->viewId();
}

QString View::moduleId() const {
    return m_sim->moduleId();
}

QString View::description() const {
    return m_sim->description();
}

int View::fieldCount() const {
    return m_sim->fieldCount();
}

const Field& View::field(int index) const {
    // Filled in one go on first use and not changed later, so returned references stay valid as
    // long as the view. The index must lie between 0 and fieldCount() - 1.
    if (m_fields.isEmpty())
        for (int i = 0; i < m_sim->fieldCount(); ++i)
            m_fields.append(described(m_sim->field(i)));
    return m_fields.at(index);
}

int View::fieldIndex(const QString& name) const {
    return m_sim->fieldIndex(name);
}

bool View::isOpen() const {
    return m_sim->isOpen();
}

bool View::canHold(const QString& field, const QVariant& value) const {
    const int i = m_sim->fieldIndex(field);
    // An unknown field gives -1 and stops here; the simulator is asked only with a valid index.
    return i >= 0 && m_sim->canHold(i, value);
}

void View::put(const QString& field, const QVariant& value, bool verify) {
    if (traced()) note(TraceCall(TraceCall::Kind::Put, field, value, 0, verify));
    throughErp([&] { m_sim->put(field, value, verify); });
}

QVariant View::get(const QString& field) const {
    if (traced()) note(TraceCall(TraceCall::Kind::Get, field));
    return throughErp([&] { return m_sim->get(field); });
}

bool View::read() {
    if (traced()) note(TraceCall(TraceCall::Kind::Read));
    return throughErp([&] { return m_sim->read(); });
}

void View::init() {
    if (traced()) note(TraceCall(TraceCall::Kind::Init));
    throughErp([&] { m_sim->init(); });
}

void View::recordClear() {
    if (traced()) note(TraceCall(TraceCall::Kind::RecordClear));
    throughErp([&] { m_sim->recordClear(); });
}

void View::recordCreate(int mode) {
    if (traced()) note(TraceCall(TraceCall::Kind::RecordCreate, {}, {}, mode));
    throughErp([&] { m_sim->recordCreate(mode); });
}

void View::order(int keyNumber) {
    if (traced()) note(TraceCall(TraceCall::Kind::Order, {}, {}, keyNumber));
    throughErp([&] { m_sim->order(keyNumber); });
}

int View::currentOrder() const {
    return m_sim->currentOrder();
}

void View::browse(const QString& filter, bool ascending) {
    if (traced()) note(TraceCall(TraceCall::Kind::Browse, filter, {}, 0, ascending));
    throughErp([&] { m_sim->browse(filter, ascending); });
}

bool View::fetch() {
    if (traced()) note(TraceCall(TraceCall::Kind::Fetch));
    return throughErp([&] { return m_sim->fetch(); });
}

void View::compose(const QList<View*>& companions) {
    if (traced()) {
        TraceCall call(TraceCall::Kind::Compose);
        // Copied element by element because a list of View* does not convert to a list of const
        // View*.
        call.companions = QList<const View*>(companions.begin(), companions.end());
        note(std::move(call));
    }
    QList<sim::View*> views;
    // An empty slot is passed on as nullptr, not skipped, since companions count by position: in
    // {header, nullptr, detail} the detail must stay third.
    for (View* v : companions)
        views.append(v ? v->m_sim.get() : nullptr);
    throughErp([&] { m_sim->compose(views); });
}

void View::process() {
    if (traced()) note(TraceCall(TraceCall::Kind::Process));
    throughErp([&] { m_sim->process(); });
}

void View::insert() {
    if (traced()) note(TraceCall(TraceCall::Kind::Insert));
    throughErp([&] { m_sim->insert(); });
}

void View::update() {
    if (traced()) note(TraceCall(TraceCall::Kind::Update));
    throughErp([&] { m_sim->update(); });
}

void View::remove() {
    if (traced()) note(TraceCall(TraceCall::Kind::Remove));
    throughErp([&] { m_sim->remove(); });
}

void View::finish() {
    if (traced()) note(TraceCall(TraceCall::Kind::Finish));
    // Carried out as option 0 of the simulator, yet traced as Finish, so an observer can tell it
    // from a caller's setOption(0).
    throughErp([&] { m_sim->setOption(0); });
}

void View::cancel() {
    if (traced()) note(TraceCall(TraceCall::Kind::Cancel));
    throughErp([&] { m_sim->cancel(); });
}

void View::close() {
    if (traced()) note(TraceCall(TraceCall::Kind::Close));
    m_sim->close();
}

void View::setOption(int value) {
    if (traced()) note(TraceCall(TraceCall::Kind::SetOption, {}, {}, value));
    throughErp([&] { m_sim->setOption(value); });
}

bool View::isClosed() const {
    return m_sim->isClosed();
}

} // namespace erp
