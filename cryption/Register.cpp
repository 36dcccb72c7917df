#include "Register.h"

#include "ErrorMessenger.h"
#include "modCryption.h"
#include "platform/runtime/Error.h"

namespace {
QString trimSpaces(QString s) {
    while (s.startsWith(' '))
        s.remove(0, 1);
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// Failures of the method itself, outside the scrambling, are reported under its own name.
template <typename F> QString reportingAs(const char* procedure, F&& body) {
    try {
        return body();
    } catch (const runtime::Error& e) {
        cryption::ErrorMessenger(e.number(), e.description(), QString::fromLatin1(procedure));
    } catch (const std::exception& e) {
        cryption::ErrorMessenger(runtime::errInvalidCall, QString::fromLocal8Bit(e.what()),
                                 QString::fromLatin1(procedure));
    }
    return QString();
}
} // namespace

QString Register::Set_EncryptPWD(QString& pValue) {
    return reportingAs("BVCryption.Register.Set_EncryptPWD",
                       [&] { return trimSpaces(modCryption::EncryptPWD(pValue)); });
}

QString Register::Get_DecryptPWD(QString& pValue) {
    return reportingAs("BVCryption.Register.Get_DecryptPWD",
                       [&] { return trimSpaces(modCryption::DecryptPWD(pValue)); });
}
