#pragma once
#include <QString>

// The password library's public class. It keeps no state: callers make one per call.
class Register {
public:
    // The scrambled form of pValue, without leading and trailing spaces; "" after a failure,
    // which the library's error box has shown.
    QString Set_EncryptPWD(QString& pValue);
    // The clear form of pValue, without leading and trailing spaces; "" after a failure.
    QString Get_DecryptPWD(QString& pValue);
};
