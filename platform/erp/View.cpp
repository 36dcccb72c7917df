#include "View.h"

#include "SimCall.h"

#include "platform/erpsim/View.h"

namespace erp {

using detail::throughErp;

namespace {

FieldType typeOf(sim::FieldType type) {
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
    f.presentationType = f.presentation.isEmpty() ? 0 : kPresentationList;
    return f;
}

} // namespace

QString Field::presentationText(qlonglong value) const {
    for (const auto& e : presentation)
        if (e.value == value) return e.text;
    return {};
}

View::View(std::unique_ptr<sim::View> view) : m_sim(std::move(view)) {
    Q_ASSERT(m_sim);
}

View::~View() = default;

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
    return i >= 0 && m_sim->canHold(i, value);
}

void View::put(const QString& field, const QVariant& value, bool verify) {
    throughErp([&] { m_sim->put(field, value, verify); });
}

QVariant View::get(const QString& field) const {
    return throughErp([&] { return m_sim->get(field); });
}

bool View::read() {
    return throughErp([&] { return m_sim->read(); });
}

void View::init() {
    throughErp([&] { m_sim->init(); });
}

void View::recordClear() {
    throughErp([&] { m_sim->recordClear(); });
}

void View::recordCreate(int mode) {
    throughErp([&] { m_sim->recordCreate(mode); });
}

void View::order(int keyNumber) {
    throughErp([&] { m_sim->order(keyNumber); });
}

int View::currentOrder() const {
    return m_sim->currentOrder();
}

void View::browse(const QString& filter, bool ascending) {
    throughErp([&] { m_sim->browse(filter, ascending); });
}

bool View::fetch() {
    return throughErp([&] { return m_sim->fetch(); });
}

void View::compose(const QList<View*>& companions) {
    QList<sim::View*> views;
    for (View* v : companions)
        views.append(v ? v->m_sim.get() : nullptr);
    throughErp([&] { m_sim->compose(views); });
}

void View::process() {
    throughErp([&] { m_sim->process(); });
}

void View::insert() {
    throughErp([&] { m_sim->insert(); });
}

void View::update() {
    throughErp([&] { m_sim->update(); });
}

void View::remove() {
    throughErp([&] { m_sim->remove(); });
}

void View::finish() {
    throughErp([&] { m_sim->setOption(0); });
}

void View::cancel() {
    throughErp([&] { m_sim->cancel(); });
}

void View::close() {
    m_sim->close();
}

void View::setOption(int value) {
    throughErp([&] { m_sim->setOption(value); });
}

bool View::isClosed() const {
    return m_sim->isClosed();
}

} // namespace erp
