#include "modGeneral_lookups_support.h"

#include "modGeneral_lookups.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/modGeneral_customer.h"

#include "platform/db/Error.h"

#include <QHash>
#include <algorithm>

namespace modGeneral::lookups {

QString procedureText(const char* name) {
    // Asked at every look-up, of the few names the look-ups have: each text is made once.
    static QHash<const char*, QString> texts;
    auto it = texts.constFind(name);
    if (it == texts.cend())
        it = texts.insert(name, QStringLiteral("modGeneral.") + QLatin1String(name));
    return *it;
}

erp::Session& session() {
    return currentSession();
}

std::unique_ptr<erp::View> openView(const QString& viewId, const QString& moduleId) {
    return session().openView(viewId, moduleId);
}

namespace {
QVariant trimmedValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    return value;
}
} // namespace

namespace {
QHash<QString, QVariant>* g_sharedAnswers = nullptr; // while a SharedLookUps lives
} // namespace

QVariant sharedAnswer(const char* name, const QString& question,
                      const std::function<QVariant()>& ask) {
    if (!g_sharedAnswers) return ask();
    const QString key = QLatin1String(name) + QChar(0x1d) + question;
    if (const auto it = g_sharedAnswers->constFind(key); it != g_sharedAnswers->cend()) return *it;
    const QVariant answer = ask();
    g_sharedAnswers->insert(key, answer);
    return answer;
}

QString questionOf(const Keys& keys) {
    // Built in one buffer: every shared look-up asks it.
    QString question;
    question.reserve(keys.size() * 32);
    for (const KeyValue& k : keys) {
        question += k.field;
        question += QChar(0x1e);
        question += trimmedValue(k.value).toString();
        question += QChar(0x1f);
    }
    return question;
}

namespace {
bool blankText(const QVariant& value) {
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}
} // namespace

bool anyBlank(const Keys& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [](const KeyValue& k) { return k.required && blankText(k.value); });
}

bool fitsField(const erp::View& view, const QString& field, const QVariant& value) {
    // An unknown field is left to the put, which reports it.
    return !view.hasField(field) || view.canHold(field, value);
}

bool fitsKeys(const erp::View& view, const Keys& keys) {
    for (const KeyValue& k : keys)
        if (!fitsField(view, k.field, trimmedValue(k.value))) return false;
    return true;
}

bool readByKey(erp::View& view, const Keys& keys) {
    if (!fitsKeys(view, keys)) return false;
    for (const KeyValue& k : keys)
        view.put(k.field, trimmedValue(k.value));
    return view.read();
}

std::shared_ptr<const erp::View> recordOf(const char* viewId, const char* moduleId,
                                          const Keys& keys) {
    // Read_ERPRecord finds nothing for a blank key; one the look-up does not require is put and
    // read as blank, on a view of its own.
    if (std::any_of(keys.begin(), keys.end(),
                    [](const KeyValue& k) { return !k.required && blankText(k.value); })) {
        auto view = openView(QLatin1String(viewId), QLatin1String(moduleId));
        if (!readByKey(*view, keys)) return nullptr;
        return view;
    }
    ErpKeys erpKeys;
    for (const KeyValue& k : keys)
        erpKeys.append({k.field, k.value});
    return Read_ERPRecord(QLatin1String(viewId), QLatin1String(moduleId), erpKeys);
}

bool isEmptySet(const adodb::Recordset& rs) {
    return rs.bof() && rs.eof();
}

} // namespace modGeneral::lookups

namespace modGeneral {

SharedLookUps::SharedLookUps() {
    if (lookups::g_sharedAnswers) return;
    lookups::g_sharedAnswers = new QHash<QString, QVariant>;
    m_owner = true;
}

SharedLookUps::~SharedLookUps() {
    if (!m_owner) return;
    delete lookups::g_sharedAnswers;
    lookups::g_sharedAnswers = nullptr;
}

} // namespace modGeneral
